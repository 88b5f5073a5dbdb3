#include "platform/toolkit/widgets/Button.h"

#include "platform/toolkit/core/HtmlWriter.h"

namespace varnel {

Button::Button(std::string text, std::string_view styleName, std::string command, ActionListener* listener)
    : text_(std::move(text)) {
    setStyleName(styleName);
    setActionCommand(std::move(command));
    addActionListener(listener);
}

void Button::setText(std::string text) {
    updateProperty(text_, std::move(text));
}

void Button::setCurrent(bool current) {
    updateProperty(current_, current);
}

void Button::setPrimary(bool primary) {
    updateProperty(primary_, primary);
}

void Button::draw(HtmlWriter& html) {
    std::string kind = text_.empty() ? "button icon-button" : "button";
    if (primary_)
        kind += " primary";
    bool const isWordless = text_.size() <= 1;  // An icon, or a sign such as "+".
    openElement(html, "button", kind)
        .optionalAttribute("aria-label", isWordless ? getToolTipText() : "")
        .optionalAttribute("aria-current", current_ ? "page" : "")
        .attribute("data-action", ":")
        .flag("disabled", !isEnabledInTree())
        .text(text_)
        .close("button");
}

bool Button::takeAction(UserEvent const&) {
    fireActionPerformed(this);
    return true;
}

}  // namespace varnel
