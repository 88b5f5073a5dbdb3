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

protected:
    void draw(HtmlWriter& html) override;

private:
    std::string text_;
};

}  // namespace varnel
