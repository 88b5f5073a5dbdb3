#pragma once

#include <string>

#include "platform/toolkit/core/Component.h"

namespace varnel {

/// A dialog above the page. Of several, the one shown last is on top and takes the input. One that cannot be closed and
/// comes first in its parent is the page itself, and is drawn as a card.
class WindowPane : public Component {
public:
    WindowPane() = default;
    explicit WindowPane(std::string title) : title_(std::move(title)) {}

    std::string_view getClass() const override { return "WindowPane"; }

    void setTitle(std::string title);
    std::string const& getTitle() const { return title_; }
    /// Whether the user may close it, by its button or with Escape. True at first.
    void setClosable(bool closable);

    /// Puts it on top in the active application's window.
    void show();
    /// Closes it as the user would: it leaves its parent.
    virtual void userClose();

    bool isModal() const override;

protected:
    void draw(HtmlWriter& html) override;
    bool takeAction(UserEvent const& event) override;

private:
    void drawHeader(HtmlWriter& html) const;

    std::string title_;
    bool closable_ = true;
};

}  // namespace varnel
