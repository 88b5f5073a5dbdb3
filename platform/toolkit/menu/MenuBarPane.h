#pragma once

#include <memory>

#include "platform/toolkit/core/Component.h"
#include "platform/toolkit/core/Events.h"
#include "platform/toolkit/menu/MenuModel.h"

namespace varnel {

class EntryKeys;

struct MenuSelectEvent : EventObject {
    OptionModel const& option;
};

class MenuSelectListener : public Listener {
public:
    virtual void menuSelected(MenuSelectEvent const& event) = 0;
};

/// A row of drop-down groups. It reports a chosen entry, after the user has confirmed one that asks.
class MenuBarPane : public Component {
public:
    /// A null model gives a bar without items.
    explicit MenuBarPane(MenuModel* model);

    std::string_view getClass() const override { return "MenuBarPane"; }

    void addMenuSelectListener(std::unique_ptr<MenuSelectListener> listener);

protected:
    void draw(HtmlWriter& html) override;
    bool takeAction(UserEvent const& event) override;

private:
    void drawItems(HtmlWriter& html, MenuModel& menu, EntryKeys& keys);
    void drawGroup(HtmlWriter& html, MenuModel& group, EntryKeys& keys, bool isTabStop);
    HtmlWriter& openItem(HtmlWriter& html, bool isTabStop) const;
    OptionModel* getOption(std::string_view key) const;
    void fireMenuSelected(std::string_view key);

    Reference<MenuModel> model_;
    ListenerList<MenuSelectListener> listeners_;
    ChangeCallback redraw_{[this] { markDirty(); }};
};

}  // namespace varnel
