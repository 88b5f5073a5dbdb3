#include "platform/toolkit/widgets/PopupLink.h"

#include "platform/toolkit/core/HtmlWriter.h"

namespace varnel {

PopupLink::PopupLink(std::string text, std::string url, std::string features)
    : text_(std::move(text)), url_(std::move(url)), features_(std::move(features)) {}

void PopupLink::draw(HtmlWriter& html) {
    openElement(html, "a", "link")
        .attribute("href", url_)
        .attribute("target", "_blank")
        .optionalAttribute("data-features", features_)
        .text(text_)
        .close("a");
}

}  // namespace varnel
