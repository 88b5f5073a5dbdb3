#pragma once

#include <map>

#include "app/admin/search/SearchCriteria.h"

namespace varnel {

class AdvancedSearchPage;
class VarnelDataPageModel;

/// Chooses a data page and the criteria to search it by. Each page keeps its criteria while another is chosen.
class AdvancedSearchPanel : public Column {
public:
    explicit AdvancedSearchPanel(AdvancedSearchPage& page);

    std::string_view getClass() const override { return "AdvancedSearchPanel"; }

    /// The chosen page; null for none.
    VarnelDataPageModel* getModel() const;
    void addCriteria();
    void removeCriteria(SearchCriteria* criteria);
    void processSearch();

private:
    void modelChanged();

    AdvancedSearchPage& page_;
    SelectField* modelSelector_;
    Column* criteriaColumn_;
    std::map<std::uint32_t, std::vector<Reference<SearchCriteria>>> criteria_;  ///< By page id.
};

}  // namespace varnel
