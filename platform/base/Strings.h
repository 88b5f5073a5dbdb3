#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace varnel {

using StringMap = std::map<std::string, std::string, std::less<>>;

inline constexpr std::string_view kWhitespace = " \t\n\r";

std::string_view trim(std::string_view text, std::string_view characters = kWhitespace);

/// Lowers the ASCII letters.
std::string str2lower(std::string_view text);
bool equalsIgnoringCase(std::string_view a, std::string_view b);

std::string replaceChar(std::string_view text, char from, char to);

/// The pieces between separators, empty ones included. They point into `text`.
std::vector<std::string_view> split(std::string_view text, char separator);

/// Appends `part`, with `separator` before it unless `text` is still empty. An empty part adds nothing.
void appendJoined(std::string& text, std::string_view separator, std::string_view part);

/// The number of characters in UTF-8 text.
std::size_t characterCount(std::string_view text);
/// The first `count` characters of UTF-8 text.
std::string_view firstCharacters(std::string_view text, std::size_t count);

/// Fills in placeholders in one pass, so a value is never expanded again. A placeholder is `%name%` for the marker
/// '%' and the marker followed by the name (`$name`) for any other; names are letters, digits and '_'. One whose name
/// has no value stays as it is.
std::string replaceVals(std::string_view text, StringMap const& values, char marker);

}  // namespace varnel
