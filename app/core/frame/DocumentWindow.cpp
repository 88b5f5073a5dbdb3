#include "app/core/frame/DocumentWindow.h"

#include "app/texts/I18N.h"
#include "platform/toolkit/session/Application.h"

namespace varnel {
namespace {

constexpr char const* kWindowFeatures = "menubar=1,scrollbars=1";

}  // namespace

void openDocumentWindow(std::string url, std::string windowName) {
    Application::getActive()->enqueueCommand(
        BrowserOpenWindowCommand{std::move(url), std::move(windowName), kWindowFeatures});
}

Reference<PopupLink> createDocumentLink(std::string url) {
    auto link =
        makeRef<PopupLink>(I18N::getText(Text::ClickHereIfThePopupDidntShowUp), std::move(url), kWindowFeatures);
    link->setStyleName("GenPopupLink");
    return link;
}

}  // namespace varnel
