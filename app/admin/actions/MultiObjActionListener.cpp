#include "app/admin/actions/MultiObjActionListener.h"

#include "app/admin/actions/MultiObjProcessors.h"
#include "app/admin/menus/VarnelMenuModel.h"
#include "app/admin/tables/DataTable.h"
#include "app/core/access/Actions.h"
#include "platform/base/Trace.h"

namespace varnel {

namespace {

template <typename Processor>
Reference<MultiObjProcessor> create() {
    return makeRef<Processor>();
}

struct OperationProcessor {
    std::uint32_t operation;
    Reference<MultiObjProcessor> (*create)();
};

constexpr OperationProcessor kProcessors[] = {
    {operation::add, create<ObjAddProc>},
    {operation::batchAdd, create<ObjBatchAddProc>},
    {operation::change, create<MultiObjEditFormProc>},
    {operation::disable, create<MultiObjDisableProc>},
    {operation::enable, create<MultiObjEnableProc>},
    {operation::resetCounters, create<MultiObjResetProc>},
    {operation::generate, create<MultiObjDataPopupProc>},
    {operation::close, create<MultiObjCloseProc>},
    {operation::remove, create<MultiObjRemoveProc>},
    {operation::removeAll, create<MultiObjRemoveAllProc>},
};

}  // namespace

MultiObjActionListener::MultiObjActionListener(VarnelDataPageModel& page, DataTable& table, std::uint32_t type,
                                               std::uint32_t operations)
    : page_(page), table_(table) {
    for (OperationProcessor const& row : kProcessors) {
        if (operations & row.operation)
            addProcessor(actionCode(row.operation, type), row.create());
    }
}

MultiObjProcessor* MultiObjActionListener::getProcessor(std::uint32_t action) const {
    auto const found = processors_.find(action);
    return found == processors_.end() ? nullptr : found->second.get();
}

void MultiObjActionListener::menuSelected(MenuSelectEvent const& event) {
    std::uint32_t const action = static_cast<ActionOptionModel const&>(event.option).getAction();
    tdout("MultiObjActionListener::menuSelected() entry {}, action {:#x}", event.option.getId(), action);
    MultiObjProcessor* const processor = getProcessor(action);
    if (!processor)
        return tdout("multiobj processor not found!");
    processor->process({table_.getSelectedIds(), page_, table_, event.option});
}

}  // namespace varnel
