#pragma once

#include "app/admin/editors/CreateObjForm.h"
#include "app/settings/SettingsForm.h"

namespace varnel {

class Template;
class TemplateSelector;
class TextComponent;

/// Creates, edits and deletes the templates through which users are printed, and resets the built-in ones.
///
/// Only what this session does fills the inputs anew, so another's change never discards what is being typed.
class TemplateEditor : public SettingsForm, public CreateObjListener {
public:
    TemplateEditor();

    std::string_view getClass() const override { return "TemplateEditor"; }

    bool objCreated(CreateObjEvent const& event) override;

private:
    void showCreateForm();
    void refreshFields();
    void saveToDb();
    void deleteFromDb();

    TemplateSelector* selector_ = nullptr;
    TextComponent* header_ = nullptr;
    TextComponent* row_ = nullptr;
    TextComponent* footer_ = nullptr;
    TextComponent* pageBreak_ = nullptr;
    TextComponent* fileExtension_ = nullptr;
    Button* delete_ = nullptr;
};

}  // namespace varnel
