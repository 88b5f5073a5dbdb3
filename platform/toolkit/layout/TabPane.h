#pragma once

#include <string>

#include "platform/toolkit/core/Component.h"

namespace varnel {

/// Shows one of its children at a time, each under the title of its `TabPaneLayoutData`. Only that one is drawn.
class TabPane : public Component {
public:
    std::string_view getClass() const override { return "TabPane"; }

    /// Appends a tab under that title.
    void addTab(std::string title, Component* tab);
    void setActiveTab(Component* tab);
    Component* getActiveTab() const;

    std::vector<Reference<Component>> getShownChildren() const override;

protected:
    void draw(HtmlWriter& html) override;
    bool takeAction(UserEvent const& event) override;
    void revealChild(Component& tab) override { setActiveTab(&tab); }

private:
    void drawTitle(HtmlWriter& html, Component const& tab, bool isActive) const;
    void drawPanel(HtmlWriter& html, Component& tab) const;

    WeakReference<Component> activeTab_;
    WeakReference<Component> drawnTab_;
    std::uint64_t drawnTabSince_ = 0;
};

}  // namespace varnel
