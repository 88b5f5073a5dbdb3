#include "platform/toolkit/widgets/SearchBox.h"

#include "platform/toolkit/core/HtmlWriter.h"
#include "platform/toolkit/widgets/Button.h"

namespace varnel {

SearchBox::SearchBox(std::string text, std::string caption) : field_(addNew<TextField>(std::move(text))) {
    auto const search = [this] { fireActionPerformed(this); };
    field_->setToolTipText(caption);
    field_->onAction(search);
    addNew<Button>(std::move(caption))->onAction(search);
}

std::string const& SearchBox::getText() const {
    return field_->getText();
}

void SearchBox::draw(HtmlWriter& html) {
    openElement(html, "div", "row search-box").attribute("role", "search");
    drawChildren(html);
    html.close("div");
}

}  // namespace varnel
