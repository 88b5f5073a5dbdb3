#include "platform/toolkit/session/ToolkitText.h"

#include "platform/toolkit/session/Application.h"

namespace varnel {

std::string_view englishText(ToolkitText text) {
    using enum ToolkitText;
    switch (text) {
    case Close: return "Close";
    case Cancel: return "Cancel";
    case Confirm: return "Confirm";
    case Clear: return "Clear";
    case Of: return "of";
    case Total: return "Total";
    case Upload: return "Upload";
    case Invalid: return "Invalid value";
    case NoRows: return "Nothing to show";
    case Select: return "Select";
    case SelectAll: return "Select all";
    case Selected: return "Selected";
    case Page: return "Page";
    case FirstPage: return "First page";
    case PreviousPage: return "Previous page";
    case NextPage: return "Next page";
    case LastPage: return "Last page";
    case Add: return "Add";
    case Remove: return "Remove";
    case MoveUp: return "Move up";
    case MoveDown: return "Move down";
    case ServerLost: return "The server cannot be reached. Trying again…";
    case SessionEnded: return "Your session has ended.";
    case PageChanged: return "The page had changed in the meantime. Please check it and try again.";
    case Reload: return "Reload";
    case LoginThrottled: return "Too many failed logins. Please wait a while and try again.";
    case LoginsFull: return "Too many people are logged in. Please try again later.";
    }
    return {};
}

std::string toolkitText(ToolkitText text) {
    Application const* const application = Application::getActive();
    return application ? application->getToolkitText(text) : std::string(englishText(text));
}

}  // namespace varnel
