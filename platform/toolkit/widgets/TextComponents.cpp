#include "platform/toolkit/widgets/TextComponents.h"

#include "platform/toolkit/core/HtmlWriter.h"
#include "platform/toolkit/session/ToolkitText.h"

namespace varnel {

void TextComponent::setText(std::string text) {
    if (text == text_)
        return;
    text_ = std::move(text);
    clearMarks();
    markDirty();
}

void TextComponent::setPlaceholder(std::string text) {
    updateProperty(placeholder_, std::move(text));
}

void TextComponent::setEager(bool eager) {
    updateProperty(eager_, eager);
}

void TextComponent::markInvalid() {
    updateProperty(markedByForm_, true);
    bringIntoView();
}

void TextComponent::clearMarks() {
    updateProperty(markedByForm_, false);
    updateProperty(failedCheck_, false);
}

bool TextComponent::checkOwnInput() {
    updateProperty(failedCheck_, !isValid());
    return !failedCheck_;
}

HtmlWriter& TextComponent::openInput(HtmlWriter& html, std::string_view tag, std::string_view kind) const {
    openElement(html, tag, kind)
        .attribute("data-input", "")
        .optionalAttribute("placeholder", placeholder_)
        .flag("data-eager", eager_)
        .flag("disabled", !isEnabledInTree());
    if (isMarkedInvalid())
        html.attribute("aria-invalid", "true").attribute("aria-description", toolkitText(ToolkitText::Invalid));
    return html;
}

bool TextComponent::takeInput(UserEvent const& event) {
    if (event.value.find('\0') != std::string_view::npos)
        return false;
    // The browser drops a mark at the first key, also when the text ends up as it was.
    if (isMarkedInvalid())
        markDirty();
    if (event.value == text_)
        return true;
    text_ = event.value;
    clearMarks();
    fireStateChanged(this);
    return true;
}

void TextField::setAutocomplete(std::string hint) {
    updateProperty(autocomplete_, std::move(hint));
}

HtmlWriter& TextField::openLine(HtmlWriter& html, std::string_view type) const {
    return openInput(html, "input", "text-field")
        .attribute("type", type)
        .attribute("autocomplete", autocomplete_)
        .attribute("autocapitalize", "off")
        .attribute("spellcheck", "false")
        .flag("data-enter", hasActionListeners());
}

void TextField::draw(HtmlWriter& html) {
    openLine(html, "text").attribute("value", getText());
}

bool TextField::takeInput(UserEvent const& event) {
    return event.value.find_first_of("\r\n") == std::string_view::npos && TextComponent::takeInput(event);
}

bool TextField::takeAction(UserEvent const&) {
    fireActionPerformed(this);
    return true;
}

PasswordField::PasswordField() {
    setAutocomplete("new-password");
}

void PasswordField::draw(HtmlWriter& html) {
    openLine(html, "password").flag("data-filled", !getText().empty());
}

void TextArea::draw(HtmlWriter& html) {
    // A browser drops the line break that follows the start tag, so the text's own first one needs another before it.
    openInput(html, "textarea", "text-area")
        .attribute("spellcheck", "false")
        .text("\n")
        .text(getText())
        .close("textarea");
}

}  // namespace varnel
