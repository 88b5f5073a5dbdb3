#pragma once

#include <functional>
#include <optional>
#include <set>

#include "app/core/events/ObjChangeListener.h"
#include "app/core/store/VarnelTableFilter.h"
#include "platform/fields/table/KorTableModel.h"
#include "platform/toolkit/lists/ListSelectionModel.h"

namespace varnel {

/// The records that two filters select. It follows the handler and the field configuration to whose listeners its
/// owner adds it.
class VarnelTableModel : public KorTableModel, public ObjChangeListener, public ChangeListener {
public:
    /// Either filter may be null. The extra one holds until the first `setSearchFilter`.
    VarnelTableModel(std::uint32_t handlerId, KorFieldConfig* config, VarnelTableFilter* baseFilter,
                     VarnelTableFilter* extraFilter);

    std::string_view getClass() const override { return "VarnelTableModel"; }

    /// Null removes it. The table returns to its first page, and the watched selection is cleared.
    void setSearchFilter(VarnelTableFilter* filter);
    void refreshAllRows() { invalidate(); }
    /// Sessions begin with the latest; other records as the service lists them.
    void setDefaultOrdering();
    /// While no column is sorted by, the record that was added last comes first.
    void listNewestFirst() { newestFirst_ = true; }
    /// Whenever the rows are read anew, this selection loses the records that are on none of the pages any more.
    void watchSelection(ListSelectionModel* selection) { selection_ = selection; }
    /// Whenever the rows are read anew without a search, `counted` gets the number of records on all pages.
    void onCount(std::function<void(std::uint32_t)> counted) { counted_ = std::move(counted); }

    void objsAdded(ObjChangeEvent const&) override { refreshAllRows(); }
    void objsChanged(ObjChangeEvent const& event) override;
    void objsRemoved(ObjChangeEvent const&) override { refreshAllRows(); }
    void dependantObjsChanged(ObjChangeEvent const&) override { refreshAllRows(); }
    /// The columns have changed.
    void stateChanged(ChangeEvent const& event) override;

protected:
    oz::message getBaseMsg() override { return {}; }
    std::uint32_t getObjectCount() override;
    void setFiltering(oz::message& request) const override;
    void setOrdering(oz::message& request) const override;
    void setRequiredFields(oz::message& request) const override;
    void skipFirstObjs(oz::message& request, int count) const override;
    void rowsLoaded() override;

private:
    void unselectUnlisted();
    /// Some of the listed ids, without a gap from `lowest` on; nothing when they cannot be read.
    std::optional<std::set<std::uint32_t>> readIdsFrom(std::uint32_t lowest);

    Reference<VarnelTableFilter> baseFilter_;
    Reference<VarnelTableFilter> searchFilter_;
    Reference<ListSelectionModel> selection_;
    std::function<void(std::uint32_t)> counted_;
    bool newestFirst_ = false;
};

/// Asks in the name of the session that first draws it.
class VNStoreTableModel : public VarnelTableModel {
public:
    using VarnelTableModel::VarnelTableModel;

    std::string_view getClass() const override { return "VNStoreTableModel"; }

protected:
    oz::message getBaseMsg() override;

private:
    oz::message baseMessage_;
};

}  // namespace varnel
