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
    /// Marks the input as wrong, for a reason that only its form knows, until its text changes.
    void markInvalid();

protected:
    explicit TextComponent(std::string text) : text_(std::move(text)) {}

private:
    std::string text_;
};

/// One line. Enter in it is an action.
class TextField : public TextComponent {
public:
    explicit TextField(std::string text = {}) : TextComponent(std::move(text)) {}

    std::string_view getClass() const override { return "TextField"; }

    /// The HTML autocomplete hint, such as "username"; "off" at first, and "new-password" for a password.
    void setAutocomplete(std::string hint);

protected:
    void draw(HtmlWriter& html) override;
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
