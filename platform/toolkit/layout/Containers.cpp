/*
 * Draws the containers, most of them by passing a style class to the shared container drawing; the
 * split pane writes its own elements.
 */
#include "platform/toolkit/layout/Containers.h"

#include "platform/toolkit/core/HtmlWriter.h"

namespace varnel {

void Column::draw(HtmlWriter& html) {
    drawContainer(html, "column");
}

void Row::draw(HtmlWriter& html) {
    drawContainer(html, "row");
}

void Grid::draw(HtmlWriter& html) {
    drawContainer(html, "grid grid-" + std::to_string(columns_));
}

void SplitPane::draw(HtmlWriter& html) {
    openElement(html, "div", "split-pane");
    for (auto const& child : getShownChildren()) {
        // The position counts among all children, not just the shown ones: with the navigation
        // hidden, the second child is still drawn as "main".
        bool const isNavigation = indexOf(child) == 0;
        std::string_view const tag = isNavigation ? "nav" : "main";
        html.open(tag, isNavigation ? "split-side" : "split-main");
        child->drawOrKeep(html);
        html.close(tag);
    }
    html.close("div");
}

void ContentPane::draw(HtmlWriter& html) {
    drawContainer(html, "content-pane");
}

}  // namespace varnel
