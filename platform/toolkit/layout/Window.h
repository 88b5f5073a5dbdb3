/*
 * Declares the top component, which answers getApplication() from its own field and holds on to
 * its content pane.
 */
#pragma once

#include <string>

#include "platform/toolkit/layout/Containers.h"

namespace varnel {

/// The root of a session's tree.
class Window : public Component {
public:
    Window();

    std::string_view getClass() const override { return "Window"; }
    Application* getApplication() const override { return application_; }

    ContentPane& getContent() const;
    void setTitle(std::string title);
    std::string const& getTitle() const { return title_; }

protected:
    void draw(HtmlWriter& html) override;

private:
    friend class BrowserSession;

    // Null until BrowserSession sets it; as a private field without a setter, it is open only to
    // that friend.
    Application* application_ = nullptr;
    Reference<ContentPane> content_;
    std::string title_;
};

}  // namespace varnel
