/*
 * Serves one record type as pages of rows: the set overrides write filters, ordering and fields
 * into a list request, and the record count is taken under the same two filters. Change events
 * either update single rows or have everything read anew. After a load, rowsLoaded reports the
 * total and takes records that the filters no longer select out of the watched selection. The
 * filters, the sort column and that selection are the state these steps share.
 */
#include "app/admin/tables/VarnelTableModel.h"

#include <algorithm>

#include "app/core/store/VarnelStore.h"
#include "platform/base/ObjWatch.h"
#include "platform/base/Trace.h"
#include "platform/message/Error.h"
#include "platform/message/RecordKeys.h"

namespace varnel {

namespace {

constexpr int kRowsPerPage = 100;
/// From this many changed records on, one list request is cheaper than reading each.
constexpr std::size_t kManyChanges = 4;

}  // namespace

VarnelTableModel::VarnelTableModel(std::uint32_t handlerId, KorFieldConfig* config, VarnelTableFilter* baseFilter,
                                   VarnelTableFilter* extraFilter)
    : KorTableModel(kRowsPerPage, handlerId, config), baseFilter_(baseFilter), searchFilter_(extraFilter) {
    getPellam().reg(this, "VarnelTableModel");
    setDefaultOrdering();
}

void VarnelTableModel::setSearchFilter(VarnelTableFilter* filter) {
    searchFilter_ = filter;
    // What was ticked under another search may be off screen now, where nobody would see an action take it.
    if (selection_)
        selection_->clearSelection();
    // The old page number belongs to the old result: the fifth page of 450 records does not exist
    // once a search leaves 30.
    setCurrentPage(0);
}

void VarnelTableModel::setDefaultOrdering() {
    if (getHandlerID() != handler::sessions)
        return;
    // The sort column is a position among the visible columns, not a field id. When the column is
    // hidden, no sorting is set.
    auto const& columns = getFieldConfig().getVisibleFields();
    auto const tillTime = std::ranges::find(columns, key::session::tillTime.id, &KorField::getID);
    if (tillTime != columns.end())
        setSortColumn(static_cast<int>(tillTime - columns.begin()), false);
}

void VarnelTableModel::objsChanged(ObjChangeEvent const& event) {
    if (event.hasMessage()) {
        tdout("1 obj changed, update row");
        return updateRow(*event.message);
    }
    if (event.ids.size() >= kManyChanges) {
        tdout("many objs changed, refresh all");
        return refreshAllRows();
    }
    tdout("{}", event.ids.size() == 1 ? "1 obj changed, update row" : "2-3 objs changed, update row");
    // A record outside the loaded rows costs no request, so this loop makes at most three reads.
    for (std::uint32_t const id : event.ids) {
        if (holdsRow(id))
            updateRow(VarnelStore::getActive()->getObj(getHandlerID(), id));
    }
}

void VarnelTableModel::stateChanged(ChangeEvent const& event) {
    if (event.source == &getFieldConfig())
        refreshAllRows();
}

std::uint32_t VarnelTableModel::getObjectCount() {
    VarnelStore const* const store = VarnelStore::getActive();
    return store ? store->getObjCount(getHandlerID(), baseFilter_, searchFilter_) : 0;
}

void VarnelTableModel::setFiltering(oz::message& request) const {
    tdout("{}::setFiltering()", getClass());
    if (baseFilter_)
        baseFilter_->applyTo(request);
    if (searchFilter_)
        searchFilter_->applyTo(request);
}

void VarnelTableModel::setOrdering(oz::message& request) const {
    tdout("{}::setOrdering({}, {})", getClass(), getSortColumn(), isSortAscending());
    // The number of entries carries the direction: a field 7 goes in once, {7}, for ascending and
    // twice, {7, 7}, for descending. With no sorted column the list stays empty unless newest
    // first is on.
    std::uint32_t const field = getFieldConfig().getVisibleColumnID(getSortColumn());
    auto& ordering = request[key::ordering];
    ordering.clear();
    if (field != kNoId)
        ordering.assign(isSortAscending() ? 1 : 2, field);
    else if (newestFirst_)
        ordering.assign(2, key::id.id);
}

void VarnelTableModel::setRequiredFields(oz::message& request) const {
    tdout("{}::setRequiredFields()", getClass());
    for (auto const& field : getFieldConfig().getFields()) {
        if (field->isReadable())
            request[key::requiredFields].push_back(field->getID());
    }
}

void VarnelTableModel::skipFirstObjs(oz::message& request, int count) const {
    request.insert(key::position, static_cast<std::uint32_t>(count));
}

void VarnelTableModel::rowsLoaded() {
    // Under a search the total would count only the hits. A filter given to the constructor counts
    // as a search too, until setSearchFilter replaces it.
    if (counted_ && !searchFilter_)
        counted_(static_cast<std::uint32_t>(getTotalRowCount()));
    if (selection_)
        unselectUnlisted();
}

void VarnelTableModel::unselectUnlisted() {
    // A copy, because the loop changes the selection. Its rising order lets one read settle
    // several ids: with 5, 40 and 900 not loaded, a reply for 5 that reaches 130 also answers for
    // 40, and only 900 asks again.
    std::set<std::uint32_t> const selected = selection_->getSelected();
    std::set<std::uint32_t> listed;
    std::uint32_t knownUpTo = 0;
    for (std::uint32_t const id : selected) {
        if (holdsRow(id))
            continue;
        if (id > knownUpTo) {
            auto ids = readIdsFrom(id);
            // Without a reply nothing shows whether the remaining ids are still listed, so they
            // stay selected.
            if (!ids)
                return;
            listed = std::move(*ids);
            knownUpTo = listed.empty() ? kNoId : *listed.rbegin();
        }
        if (!listed.contains(id))
            selection_->setSelectedIndex(id, false);
    }
}

std::optional<std::set<std::uint32_t>> VarnelTableModel::readIdsFrom(std::uint32_t lowest) {
    oz::message parameters;
    // A single ordering entry sorts by rising id, so a reply cut off at the count has no gap below
    // its largest id.
    parameters.insert(key::ordering, {key::id.id})
        .insert(key::requiredFields, {key::id.id})
        .insert(key::count, kRowsPerPage);
    setFiltering(parameters);
    VarnelTableFilter range;
    range.add(key::id, lowest, op::atLeast);
    range.applyTo(parameters);

    oz::message const reply = VarnelStore::getActive()->sendCmd(getHandlerID(), kNoId, command::list, parameters);
    if (oz::isError(reply))
        return std::nullopt;
    std::set<std::uint32_t> ids;
    for (oz::message const& record : reply.get(key::objects))
        ids.insert(record.get(key::id));
    return ids;
}

oz::message VNStoreTableModel::getBaseMsg() {
    VarnelStore const* const store = VarnelStore::getActive();
    // Without a store the message stays empty and the next call tries again; once filled, it is
    // kept.
    if (baseMessage_.empty() && store)
        baseMessage_ = store->getBaseMsg();
    return baseMessage_;
}

}  // namespace varnel
