#pragma once

#include <cstdint>

#include "platform/toolkit/session/Runnable.h"
#include "platform/toolkit/widgets/Button.h"

namespace varnel {

/// A task that keeps the caption of a page's menu button up to date. The menu gives it the button and queues it.
class MenuCounter : public Runnable {
public:
    /// The id of the page.
    virtual std::uint32_t getID() const = 0;
    /// Takes a count that the page has read for itself.
    virtual void showCount(std::uint32_t count) = 0;

    void setButton(Button* button) { button_ = button; }

protected:
    /// Null while no menu shows the page.
    Button* getButton() const { return button_.get(); }

private:
    WeakReference<Button> button_;
};

}  // namespace varnel
