#pragma once

#include "app/settings/SettingsForm.h"
#include "platform/toolkit/widgets/ToggleButtons.h"

namespace varnel {

class SelectField;

/// A box that stands for a language file.
class CheckBoxLng : public CheckBox {
public:
    CheckBoxLng(std::string name, std::string fileName) : CheckBox(std::move(name)), fileName_(std::move(fileName)) {}

    std::string_view getClass() const override { return "CheckBoxLng"; }
    std::string const& getFileName() const { return fileName_; }

private:
    std::string fileName_;
};

/// Lists the languages, deletes installed ones, and chooses the one in which sessions begin.
class LanguageSettings : public SettingsForm {
public:
    LanguageSettings();

    std::string_view getClass() const override { return "LanguageSettings"; }

private:
    void languageRefershList();
    void languageSave() const;
    void languageDelete();

    Column* list_;
    SelectField* default_;
    std::vector<CheckBoxLng*> boxes_;
};

}  // namespace varnel
