#pragma once

#include "app/core/frame/PagePickers.h"
#include "app/settings/SettingsForm.h"

namespace varnel {

class ColumnOrderingField;

/// Chooses the page that is shown after the login, among those of the menu.
class FirstPageSelectField : public ModelSelectField {
public:
    FirstPageSelectField();

    std::string_view getClass() const override { return "FirstPageSelectField"; }

    /// Stores the choice, if there is one. Gives the reason for a failure.
    [[nodiscard]] std::string save() const;
};

/// The tables' columns and the first page, under one button that saves both.
class AppearanceEditor : public SettingsForm {
public:
    AppearanceEditor();

    std::string_view getClass() const override { return "AppearanceEditor"; }

    ColumnOrderingField& getColumnEditor() const { return *columns_; }

private:
    void save() const;

    ColumnOrderingField* columns_;
    FirstPageSelectField* firstPage_;
};

}  // namespace varnel
