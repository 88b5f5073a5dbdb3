#pragma once

#include <string>
#include <string_view>

namespace varnel {

/// The few words that the toolkit itself shows. An application may translate them.
enum class ToolkitText {
    Close,
    Cancel,
    Confirm,
    Clear,
    Of,
    Total,
    Upload,
    Invalid,
    NoRows,
    Select,
    SelectAll,
    Selected,
    Page,
    FirstPage,
    PreviousPage,
    NextPage,
    LastPage,
    Add,
    Remove,
    MoveUp,
    MoveDown,
    ServerLost,
    SessionEnded,
    PageChanged,
    Reload,
    LoginThrottled,
    LoginsFull,
};

std::string_view englishText(ToolkitText text);
/// In the active application's language.
std::string toolkitText(ToolkitText text);

}  // namespace varnel
