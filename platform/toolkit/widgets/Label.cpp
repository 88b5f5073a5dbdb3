#include "platform/toolkit/widgets/Label.h"

#include "platform/toolkit/core/HtmlWriter.h"

namespace varnel {

Label::Label(std::string text, std::string_view styleName) : text_(std::move(text)) {
    setStyleName(styleName);
}

void Label::setText(std::string text) {
    updateProperty(text_, std::move(text));
}

void Label::setFont(Font font) {
    updateProperty(font_, font);
}

void Label::setRole(Role role) {
    updateProperty(role_, role);
}

void Label::draw(HtmlWriter& html) {
    std::string_view const tag = role_ == Role::Text ? "label" : role_ == Role::Heading ? "h1" : "div";
    openElement(html, tag, font_ == Font::Bold ? "label bold" : "label");
    if (role_ == Role::Status || role_ == Role::Alert)
        html.attribute("role", role_ == Role::Alert ? "alert" : "status");
    html.text(text_).close(tag);
}

}  // namespace varnel
