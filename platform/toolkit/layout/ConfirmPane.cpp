/*
 * Fills a window pane with a question and a row of two buttons. Cancel only closes the pane, as
 * does the header's close button that it inherits; the other button closes it and then runs the
 * callback.
 */
#include "platform/toolkit/layout/ConfirmPane.h"

#include "platform/toolkit/layout/Containers.h"
#include "platform/toolkit/session/ToolkitText.h"
#include "platform/toolkit/widgets/Button.h"
#include "platform/toolkit/widgets/Label.h"

namespace varnel {

ConfirmPane::ConfirmPane(std::string title, std::string question, std::function<void()> confirmed)
    : WindowPane(std::move(title)) {
    addNew<Label>(std::move(question));
    auto* const buttons = addNew<Row>();
    buttons->setStyleName("FormButtons");

    // Cancel comes first and so has the focus: a stray Enter removes nothing.
    buttons->addNew<Button>(toolkitText(ToolkitText::Cancel))->onAction([this] { userClose(); });
    auto* const confirm = buttons->addNew<Button>(toolkitText(ToolkitText::Confirm));
    confirm->setPrimary(true);
    confirm->onAction([this, confirmed = std::move(confirmed)] {
        // The pane leaves its parent first, so the callback works on a tree without it.
        userClose();
        confirmed();
    });
}

}  // namespace varnel
