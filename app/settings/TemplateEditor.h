#pragma once

#include "app/admin/editors/CreateObjForm.h"
#include "app/settings/SettingsForm.h"

namespace varnel {

class Template;
class TemplateSelector;
class TextComponent;

/// Creates, edits and deletes the templates through which users are printed, and resets the built-in ones.
///
/// Another session's change shows in the inputs that have not been edited, and leaves the others alone.
class TemplateEditor : public SettingsForm, public CreateObjListener {
public:
    TemplateEditor();

    std::string_view getClass() const override { return "TemplateEditor"; }

    bool objCreated(CreateObjEvent const& event) override;

private:
    /// One of a template's texts.
    struct Input {
        TextComponent* component;
        std::string const& (Template::*get)() const;
        void (Template::*set)(std::string);
        std::string unedited = {};
    };
    enum class Edits { Keep, Discard };

    void showCreateForm();
    void refreshFields(Edits edits = Edits::Discard);
    void saveToDb();
    void deleteFromDb();

    TemplateSelector* selector_ = nullptr;
    std::vector<Input> inputs_;
    Button* delete_ = nullptr;
    ChangeCallback selectorListener_{[this] { refreshFields(Edits::Keep); }};
};

}  // namespace varnel
