#pragma once

#include <string>

#include "platform/toolkit/core/Component.h"
#include "platform/toolkit/core/Events.h"

namespace varnel {

/// What the user types reaches the server with the next action and fires a change event then. `setText` fires none.
class TextComponent : public Component, public ActionListenerSupport, public ChangeListenerSupport {
public:
    void setText(std::string text);
    std::string const& getText() const { return text_; }
    void setPlaceholder(std::string text);
    /// Sends a change as soon as the user leaves the input.
    void setEager(bool eager);

    /// Whether `validate` lets the text pass.
    virtual bool isValid() const { return true; }
    /// Marks the input as wrong, for a reason that only its form knows, until its text changes. It is brought
    /// into view.
    void markInvalid();
    bool isMarkedInvalid() const { return markedByForm_ || failedCheck_; }

protected:
    explicit TextComponent(std::string text) : text_(std::move(text)) {}

    HtmlWriter& openInput(HtmlWriter& html, std::string_view tag, std::string_view kind) const;
    bool takeInput(UserEvent const& event) override;
    bool checkOwnInput() override;

private:
    void clearMarks();

    std::string text_;
    std::string placeholder_;
    bool eager_ = false;
    bool markedByForm_ = false;
    bool failedCheck_ = false;
};

/// One line. Enter in it is an action.
class TextField : public TextComponent {
public:
    explicit TextField(std::string text = {}) : TextComponent(std::move(text)) {}

    std::string_view getClass() const override { return "TextField"; }

    /// The HTML autocomplete hint, such as "username"; "off" at first, and "new-password" for a password.
    void setAutocomplete(std::string hint);

protected:
    HtmlWriter& openLine(HtmlWriter& html, std::string_view type) const;
    void draw(HtmlWriter& html) override;
    bool takeInput(UserEvent const& event) override;
    bool takeAction(UserEvent const& event) override;

private:
    std::string autocomplete_ = "off";
};

/// Its text never goes back to the browser, which keeps what was typed until `setText` empties the field.
class PasswordField : public TextField {
public:
    PasswordField();

    std::string_view getClass() const override { return "PasswordField"; }

protected:
    void draw(HtmlWriter& html) override;
};

class TextArea : public TextComponent {
public:
    explicit TextArea(std::string text = {}) : TextComponent(std::move(text)) {}

    std::string_view getClass() const override { return "TextArea"; }

protected:
    void draw(HtmlWriter& html) override;
};

}  // namespace varnel
