#pragma once

#include <utility>

#include "platform/toolkit/core/Component.h"

namespace varnel {

/// The frame that fills the window after the login.
class MainPage : public QelObject {
public:
    std::string_view getClass() const override { return "MainPage"; }

    /// Null outside a session and before the login.
    static MainPage* getActive();

    Component* getRoot() const { return root_; }
    /// Shows a page's component in the frame.
    virtual void setContent(Component* content) = 0;

protected:
    explicit MainPage(Reference<Component> root) : root_(std::move(root)) {}

private:
    Reference<Component> root_;
};

/// The main menu beside the page being shown, for administrators and subscribers alike.
class MainVcpPage : public MainPage {
public:
    MainVcpPage();

    std::string_view getClass() const override { return "MainVcpPage"; }

    /// Null changes nothing.
    void setContent(Component* content) override;
};

}  // namespace varnel
