/*
 * Fills a tab once, in its constructor, with what the page model found under a fixed id renders.
 * The style name is set on the rendered component itself, which the tab then shows as its content.
 */
#include "app/admin/profiles/DataPageTabs.h"

#include "app/admin/pages/PageModel.h"
#include "app/core/access/AccessController.h"

namespace varnel {
namespace {

void addTableOf(std::uint32_t pageId, std::string_view styleName, Component& tab) {
    PageModel* const model = AccessController::getActive()->getModel(pageId);
    if (!model)
        return;
    Reference<Component> const table = model->render();
    table->setStyleName(styleName);
    tab.add(table);
}

}  // namespace

LimitationTab::LimitationTab() {
    addTableOf(page::limitations, "LimitationTable", *this);
}

TimeTrafficTab::TimeTrafficTab() {
    addTableOf(handler::timeTraffic, "TimeTrafficTable", *this);
}

}  // namespace varnel
