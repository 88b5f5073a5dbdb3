#include "platform/toolkit/core/HtmlWriter.h"

#include <utility>

#include "platform/base/Encoding.h"

namespace varnel {

HtmlWriter& HtmlWriter::open(std::string_view tag) {
    endStartTag();
    html_.append("<").append(tag);
    inStartTag_ = true;
    return *this;
}

HtmlWriter& HtmlWriter::attribute(std::string_view name, std::string_view value) {
    html_.append(" ").append(name).append("=\"");
    appendEscapedHtml(html_, value);
    html_ += '"';
    return *this;
}

HtmlWriter& HtmlWriter::optionalAttribute(std::string_view name, std::string_view value) {
    return value.empty() ? *this : attribute(name, value);
}

HtmlWriter& HtmlWriter::flag(std::string_view name, bool present) {
    if (present)
        html_.append(" ").append(name);
    return *this;
}

HtmlWriter& HtmlWriter::text(std::string_view content) {
    endStartTag();
    appendEscapedHtml(html_, content);
    return *this;
}

HtmlWriter& HtmlWriter::close(std::string_view tag) {
    endStartTag();
    html_.append("</").append(tag).append(">");
    return *this;
}

std::string HtmlWriter::take() {
    endStartTag();
    return std::exchange(html_, {});
}

void HtmlWriter::endStartTag() {
    if (std::exchange(inStartTag_, false))
        html_ += '>';
}

}  // namespace varnel
