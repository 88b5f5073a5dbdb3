#include "platform/toolkit/widgets/ProgressBar.h"

#include <algorithm>

#include "platform/toolkit/core/HtmlWriter.h"

namespace varnel {
namespace {

constexpr int kComplete = 100;

}  // namespace

void ProgressBar::setValue(int percent) {
    updateProperty(percent_, std::clamp(percent, 0, kComplete));
}

void ProgressBar::draw(HtmlWriter& html) {
    openElement(html, "progress", "progress")
        .attribute("max", kComplete)
        .attribute("value", percent_)
        .close("progress");
}

}  // namespace varnel
