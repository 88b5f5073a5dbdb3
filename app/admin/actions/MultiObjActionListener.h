#pragma once

#include <map>

#include "app/admin/actions/MultiObjProcessor.h"
#include "platform/toolkit/menu/MenuBarPane.h"

namespace varnel {

/// Runs the processor of a chosen menu entry on a table's selection. The table's menu bar owns it.
class MultiObjActionListener : public MenuSelectListener {
public:
    /// Takes an `actionCode`, and replaces an earlier processor of it.
    void addProcessor(std::uint32_t action, MultiObjProcessor* processor) { processors_[action] = processor; }
    /// Null when there is none.
    MultiObjProcessor* getProcessor(std::uint32_t action) const;

    void menuSelected(MenuSelectEvent const& event) override;

protected:
    /// Starts with the processor of each of the `operations` on that type.
    MultiObjActionListener(VarnelDataPageModel& page, DataTable& table, std::uint32_t type, std::uint32_t operations);

private:
    VarnelDataPageModel& page_;
    DataTable& table_;
    std::map<std::uint32_t, Reference<MultiObjProcessor>> processors_;
};

}  // namespace varnel
