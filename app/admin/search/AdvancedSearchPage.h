#pragma once

#include "platform/toolkit/layout/Containers.h"

namespace varnel {

class DataTable;
class VarnelDataPageModel;
class VarnelTableFilter;

/// The search panel, above the result of the latest search.
class AdvancedSearchPage : public Column {
public:
    AdvancedSearchPage();

    std::string_view getClass() const override { return "AdvancedSearchPage"; }

    /// Lists the page's records that also match the filter, with that page's menu and form.
    void showResult(VarnelDataPageModel& model, VarnelTableFilter const& filter);

private:
    void setDataTable(DataTable& table);
    void showEmptyResult();
    void setResult(Component* result);

    Component* result_ = nullptr;
};

}  // namespace varnel
