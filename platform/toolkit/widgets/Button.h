#pragma once

#include <string>

#include "platform/toolkit/core/Component.h"
#include "platform/toolkit/core/Events.h"

namespace varnel {

class Button : public Component, public ActionListenerSupport {
public:
    explicit Button(std::string text = {}) : text_(std::move(text)) {}
    /// A button with all that most of them need.
    Button(std::string text, std::string_view styleName, std::string command, ActionListener* listener);

    std::string_view getClass() const override { return "Button"; }

    void setText(std::string text);
    std::string const& getText() const { return text_; }
    /// Tells a screen reader that this button leads to the page being shown.
    void setCurrent(bool current);
    /// Makes it the button that stands out in its form, and that Enter in a field without a listener presses.
    void setPrimary(bool primary);

protected:
    void draw(HtmlWriter& html) override;
    bool takeAction(UserEvent const& event) override;

private:
    std::string text_;
    bool current_ = false;
    bool primary_ = false;
};

}  // namespace varnel
