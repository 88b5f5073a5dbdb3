#pragma once

#include <string_view>

namespace varnel {

/// The few words that the toolkit itself shows. An application may translate them.
enum class ToolkitText { Close, Cancel, Confirm, Of, Total, Upload, Invalid, NoRows };

std::string_view englishText(ToolkitText text);

}  // namespace varnel
