#pragma once

#include <memory>

#include "platform/toolkit/core/Component.h"
#include "platform/toolkit/core/Events.h"
#include "platform/toolkit/menu/MenuModel.h"

namespace varnel {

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
};

}  // namespace varnel
