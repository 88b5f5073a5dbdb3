#pragma once

#include "platform/toolkit/layout/Containers.h"

namespace varnel {

class AdvancedSearchPanel;
class DbObj;
class KorField;
class KorFieldConfig;
class Matcher;
class SelectField;
class TableFilter;

/// One line of a search: a field, "is" or "is not", a comparison and a value.
class SearchCriteria : public Row {
public:
    /// The first line of a search has the button that adds another; the others have one that removes them.
    SearchCriteria(AdvancedSearchPanel& panel, KorFieldConfig const& config, bool first);

    std::string_view getClass() const override { return "SearchCriteria"; }

    // Null while none is chosen.
    KorField* getField() const;
    Matcher* getMatcher() const;
    bool isNegative() const;

    /// Adds the line's condition, if it is complete. The value passes through `scratch`, a record of the type searched.
    void applyTo(TableFilter& filter, DbObj& scratch) const;

private:
    void createAddRemoveButton(AdvancedSearchPanel& panel, bool first);
    void createFieldSelector(KorFieldConfig const& config);
    void createIsIsNotSelector();
    void createOpSelector(KorField& field);
    void createValueComponent(KorField& field);
    /// Replaces the comparisons and the value's editor by those of the chosen field.
    void fieldSelected();

    SelectField* fieldSelector_ = nullptr;
    SelectField* isIsNotSelector_ = nullptr;
    SelectField* opSelector_ = nullptr;
    Component* value_ = nullptr;
};

}  // namespace varnel
