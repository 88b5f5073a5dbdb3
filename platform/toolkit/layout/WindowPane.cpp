/*
 * Draws a pane either as a dialog or as the page's main card, and closes it by taking it out of
 * its parent. The choice between the two is not stored but follows from whether it is closable and
 * where it stands, so it can change when the pane moves.
 */
#include "platform/toolkit/layout/WindowPane.h"

#include "platform/toolkit/core/HtmlWriter.h"
#include "platform/toolkit/session/Application.h"

namespace varnel {

void WindowPane::setTitle(std::string title) {
    updateProperty(title_, std::move(title));
}

void WindowPane::setClosable(bool closable) {
    updateProperty(closable_, closable);
}

void WindowPane::show() {
    // Needs an active application, whose content pane becomes the parent.
    Application::getActive()->getContentPane().add(this);
}

void WindowPane::userClose() {
    removeFromParent();
}

bool WindowPane::isModal() const {
    // Only a pane that is not closable and has index 0 in its parent is the page. The same pane at
    // index 1, or without a parent, is a dialog.
    return closable_ || !getParent() || getParent()->indexOf(this) > 0;
}

void WindowPane::draw(HtmlWriter& html) {
    std::string_view const tag = isModal() ? "dialog" : "main";
    openElement(html, tag, isModal() ? "window-pane" : "window-pane card");
    // The id must exist in the markup: drawHeader() writes the "title" part only for a title that
    // is not empty, while the "body" part is written each time.
    if (isModal())
        html.attribute("aria-labelledby", getPartId(title_.empty() ? "body" : "title"));
    if (closable_ || !title_.empty())
        drawHeader(html);
    html.open("div", "window-body").attribute("id", getPartId("body"));
    drawChildren(html);
    html.close("div").close(tag);
}

void WindowPane::drawHeader(HtmlWriter& html) const {
    html.open("div", "window-header");
    if (!title_.empty())
        html.open("h2", "window-title").attribute("id", getPartId("title")).text(title_).close("h2");
    if (closable_) {
        html.open("button", "close-button")
            .attribute("aria-label", toolkitText(ToolkitText::Close))
            .attribute("data-action", "close:")
            .close("button");
    }
    html.close("div");
}

bool WindowPane::takeAction(UserEvent const&) {
    // Checked again here, since a request may arrive for a pane that was drawn without a close
    // button.
    if (!closable_)
        return false;
    userClose();
    return true;
}

}  // namespace varnel
