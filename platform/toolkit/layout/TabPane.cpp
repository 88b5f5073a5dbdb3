/*
 * Draws a row of tab titles and the panel of one active tab. The active tab is worked out anew at
 * each use from the chosen one and the children now shown, so drawing and the list of shown
 * children agree. The pane also remembers which tab it drew last and since which revision, to
 * decide how much of the panel a browser needs.
 */
#include "platform/toolkit/layout/TabPane.h"

#include <algorithm>

#include "platform/toolkit/core/HtmlWriter.h"

namespace varnel {

void TabPane::addTab(std::string title, Component* tab) {
    tab->setLayoutData(TabPaneLayoutData{std::move(title)});
    add(tab);
}

void TabPane::setActiveTab(Component* tab) {
    activeTab_ = tab;
    markDirty();
}

Component* TabPane::getActiveTab() const {
    // The base class's list is needed here: this class's own getShownChildren() calls
    // getActiveTab() and would recurse without end.
    auto const tabs = Component::getShownChildren();
    if (std::find(tabs.begin(), tabs.end(), activeTab_.get()) != tabs.end())
        return activeTab_.get();
    // Stands in when the chosen tab is unset, gone or hidden. The choice itself is kept, so a
    // hidden tab comes back to the front once it is shown again.
    return tabs.empty() ? nullptr : tabs.front().get();
}

std::vector<Reference<Component>> TabPane::getShownChildren() const {
    Component* const tab = getActiveTab();
    if (!tab)
        return {};
    return {tab};
}

void TabPane::draw(HtmlWriter& html) {
    Component* const active = getActiveTab();
    // A browser keeps nothing of the tabs that are not in front.
    if (active != drawnTab_.get()) {
        drawnTab_ = active;
        drawnTabSince_ = currentRevision();
    }

    openElement(html, "div", "tab-pane");
    html.open("div", "tab-list").attribute("role", "tablist");
    for (auto const& tab : Component::getShownChildren())
        drawTitle(html, *tab, tab == active);
    html.close("div");
    if (active)
        drawPanel(html, *active);
    html.close("div");
}

void TabPane::drawTitle(HtmlWriter& html, Component const& tab, bool isActive) const {
    // A child added without addTab() may have no tab layout data; its title is then empty.
    auto const* const layout = std::get_if<TabPaneLayoutData>(&tab.getLayoutData());
    html.open("button", "tab")
        .attribute("id", tab.getPartId("tab"))
        .attribute("role", "tab")
        .attribute("aria-selected", isActive ? "true" : "false")
        .attribute("tabindex", isActive ? "0" : "-1")
        .attribute("data-action", ':' + tab.getElementId())
        .flag("disabled", !isEnabledInTree())
        .text(layout ? layout->title : "")
        .close("button");
}

void TabPane::drawPanel(HtmlWriter& html, Component& tab) const {
    html.open("div", "tab-panel").attribute("role", "tabpanel").attribute("aria-labelledby", tab.getPartId("tab"));
    HtmlWriter::Mode const outer = html.getMode();
    // A browser whose known revision is older than the tab switch lacks this panel, so the outer
    // mode must not apply to it. With a switch at revision 9, one that knows 7 is drawn in the
    // default mode, one that knows 9 in the outer mode.
    if (drawnTabSince_ > outer.knownRevision)
        html.setMode({});
    tab.drawOrKeep(html);
    // Put back for whatever is drawn after this panel with the same writer.
    html.setMode(outer);
    html.close("div");
}

bool TabPane::takeAction(UserEvent const& event) {
    // Only shown tabs are compared, so an id of a hidden or removed tab changes nothing and is
    // refused.
    for (auto const& tab : Component::getShownChildren()) {
        if (tab->getElementId() == event.value) {
            setActiveTab(tab);
            return true;
        }
    }
    return false;
}

}  // namespace varnel
