#pragma once

#include <string_view>

namespace varnel {

extern std::string_view const kBrowserScript;
extern std::string_view const kBaseStyleSheet;

}  // namespace varnel
