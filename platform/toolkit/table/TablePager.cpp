#include "platform/toolkit/table/TablePager.h"

#include <fmt/core.h>

#include <algorithm>

#include "platform/base/Strings.h"
#include "platform/base/ValueTexts.h"
#include "platform/toolkit/core/HtmlWriter.h"
#include "platform/toolkit/session/ToolkitText.h"

namespace varnel {

TablePager::TablePager(Table& table) : model_(&table.getModel()), selection_(&table.getSelectionModel()) {
    model_->addTableModelListener(&modelListener_);
    selection_->addChangeListener(&selectionListener_);
}

void TablePager::draw(HtmlWriter& html) {
    std::string summary = fmt::format("{}: {}", toolkitText(ToolkitText::Total), model_->getTotalRowCount());
    if (auto const selected = selection_->getSelected().size(); selected > 0)
        summary += fmt::format(" · {}: {}", toolkitText(ToolkitText::Selected), selected);

    openElement(html, "div", "pager");
    html.open("span", "pager-total").text(model_->getError().empty() ? summary : "").close("span");
    if (int const pages = model_->getTotalPages(); pages > 1)
        drawPageControls(html, model_->getCurrentPage(), pages);
    html.close("div");
}

void TablePager::drawPageControls(HtmlWriter& html, int page, int pages) const {
    // A button that leads nowhere is only marked as such, so that it keeps the focus.
    auto const drawButton = [&](std::string_view part, ToolkitText name, int target) {
        bool const leadsOn = target != page && target >= 0 && target < pages && isEnabledInTree();
        html.open("button", fmt::format("button icon-button page-{}", part))
            .attribute("aria-label", toolkitText(name))
            .attribute("title", toolkitText(name))
            .optionalAttribute("aria-disabled", leadsOn ? "" : "true")
            .optionalAttribute("data-action", leadsOn ? fmt::format("{}:{}", part, target) : "")
            .close("button");
    };

    drawButton("first", ToolkitText::FirstPage, 0);
    drawButton("previous", ToolkitText::PreviousPage, page - 1);
    html.open("input", "text-field page-number")
        .attribute("aria-label", toolkitText(ToolkitText::Page))
        .attribute("inputmode", "numeric")
        .attribute("value", page + 1)
        .attribute("data-input", "")
        .flag("data-eager")
        .flag("disabled", !isEnabledInTree());
    html.open("span").text(fmt::format("{} {}", str2lower(toolkitText(ToolkitText::Of)), pages)).close("span");
    drawButton("next", ToolkitText::NextPage, page + 1);
    drawButton("last", ToolkitText::LastPage, pages - 1);
}

bool TablePager::takeInput(UserEvent const& event) {
    if (auto const number = str2i(trim(event.value)))
        showPage(std::clamp(*number, 1, model_->getTotalPages()) - 1);
    markDirty();
    return true;
}

bool TablePager::takeAction(UserEvent const& event) {
    int const page = str2i(event.value).value_or(-1);
    if (page < 0 || page >= model_->getTotalPages())
        return false;
    showPage(page);
    return true;
}

void TablePager::showPage(int page) {
    model_->setCurrentPage(page);
    model_->fireTableDataChanged();
}

}  // namespace varnel
