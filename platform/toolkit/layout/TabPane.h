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

protected:
    void draw(HtmlWriter& html) override;
};

}  // namespace varnel
