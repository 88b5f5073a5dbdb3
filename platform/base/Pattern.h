#pragma once

#include <string_view>

namespace varnel {

/// Whether the regular expression matches some part of `text`, in time linear in the text. Patterns are the program's
/// own, never a user's: each is compiled once and kept.
bool regExpMatch(std::string_view text, std::string_view pattern);

}  // namespace varnel
