/*
 * Draws a tree of menu items as a menu bar and reports a chosen entry to its listeners. Drawing
 * gives each entry a key; an action brings a key back, and the tree is walked again to find its
 * entry, so no table of keys is stored. An entry with a confirmation message first opens a
 * question, and its listeners hear of it only after the answer. Both walks must visit the entries
 * in the same order.
 */
#include "platform/toolkit/menu/MenuBarPane.h"

#include "platform/toolkit/core/Fingerprint.h"
#include "platform/toolkit/core/HtmlWriter.h"
#include "platform/toolkit/layout/ConfirmPane.h"

namespace varnel {
namespace {

/// The entry below `menu` that has the key. Items take their keys in the order in which they are drawn.
OptionModel* findOption(MenuModel const& menu, std::string_view key, EntryKeys& keys) {
    for (int index = 0; index < menu.getItemCount(); ++index) {
        ItemModel* const item = menu.getItem(index);
        if (item->isMenu()) {
            // The same key generator goes down into groups, so one sequence spans the whole tree.
            // Groups themselves take no key, here as in drawItems().
            if (OptionModel* option = findOption(static_cast<MenuModel&>(*item), key, keys))
                return option;
        } else if (keys.next(item->getId(), item->getText()) == key) {
            return static_cast<OptionModel*>(item);
        }
    }
    return nullptr;
}

}  // namespace

MenuBarPane::MenuBarPane(MenuModel* model) : model_(model ? Reference<MenuModel>(model) : makeRef<MenuModel>()) {}

void MenuBarPane::addMenuSelectListener(std::unique_ptr<MenuSelectListener> listener) {
    listeners_.add(std::move(listener));
}

void MenuBarPane::draw(HtmlWriter& html) {
    openElement(html, "div", "menu-bar");
    if (model_->getItemCount() > 0)
        html.attribute("role", "menubar");
    EntryKeys keys;
    drawItems(html, *model_, keys);
    html.close("div");
}

void MenuBarPane::drawItems(HtmlWriter& html, MenuModel& menu, EntryKeys& keys) {
    // Groups come and go, so the bar listens to those that it has drawn, once each.
    menu.removeChangeListener(&redraw_);
    // Each redraw comes through here again for the same menus; without the removal above, every
    // pass would register the callback once more.
    menu.addChangeListener(&redraw_);

    for (int index = 0; index < menu.getItemCount(); ++index) {
        ItemModel& item = *menu.getItem(index);
        // Only items directly in the bar can be reached with Tab; those inside groups get a
        // tabindex of "-1".
        bool const isTabStop = &menu == model_;
        if (item.isMenu()) {
            drawGroup(html, static_cast<MenuModel&>(item), keys, isTabStop);
            continue;
        }
        openItem(html, isTabStop).attribute("data-action", ':' + keys.next(item.getId(), item.getText()));
        html.text(item.getText()).close("button");
    }
}

void MenuBarPane::drawGroup(HtmlWriter& html, MenuModel& group, EntryKeys& keys, bool isTabStop) {
    html.open("div", "menu-group").attribute("role", "none");
    // Unlike an entry, a group's button has no "data-action". It is drawn as collapsed each time.
    openItem(html, isTabStop).attribute("aria-haspopup", "menu").attribute("aria-expanded", "false");
    html.text(group.getText()).close("button");
    html.open("div", "menu").attribute("role", "menu").attribute("aria-label", group.getText());
    drawItems(html, group, keys);
    html.close("div").close("div");
}

HtmlWriter& MenuBarPane::openItem(HtmlWriter& html, bool isTabStop) const {
    // Leaves the button element open; the caller adds further attributes and the text, and then
    // closes it.
    return html.open("button", "menu-item")
        .attribute("role", "menuitem")
        .optionalAttribute("tabindex", isTabStop ? "" : "-1")
        .flag("disabled", !isEnabledInTree());
}

bool MenuBarPane::takeAction(UserEvent const& event) {
    // A copy, because the event only views its text and the question's callback needs the key
    // after this call has ended.
    std::string const key(event.value);
    OptionModel const* const option = getOption(key);
    // A key that no longer matches an entry, say after the menu has changed, is refused.
    if (!option)
        return false;
    if (option->getConfirmMsg().empty()) {
        fireMenuSelected(key);
        return true;
    }

    // The weak reference lets the bar go away while the question is open; confirming then does
    // nothing.
    auto const confirmed = [bar = WeakReference<MenuBarPane>(this), key] {
        if (bar.get())
            bar.get()->fireMenuSelected(key);
    };
    makeRef<ConfirmPane>(option->getText(), option->getConfirmMsg(), confirmed)->show();
    // The action counts as taken once the question is shown, whatever the answer will be.
    return true;
}

OptionModel* MenuBarPane::getOption(std::string_view key) const {
    EntryKeys keys;
    return findOption(*model_, key, keys);
}

void MenuBarPane::fireMenuSelected(std::string_view key) {
    // The entry may have gone while its question was open.
    Reference<OptionModel> const option = getOption(key);
    if (!option)
        return;
    MenuSelectEvent const event{{this}, *option};
    listeners_.forEach([&](MenuSelectListener& listener) { listener.menuSelected(event); });
}

}  // namespace varnel
