/*
 * Creates the content pane as the window's first child and draws the window as a plain container.
 */
#include "platform/toolkit/layout/Window.h"

namespace varnel {

Window::Window() : content_(addNew<ContentPane>()) {}

ContentPane& Window::getContent() const {
    return *content_;
}

void Window::setTitle(std::string title) {
    // No redraw is asked for, as draw() does not write the title.
    title_ = std::move(title);
}

void Window::draw(HtmlWriter& html) {
    drawContainer(html, "window");
}

}  // namespace varnel
