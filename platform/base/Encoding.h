#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/base/Strings.h"

namespace varnel {

/// Appends text so that it is safe as HTML content and inside a quoted attribute.
void appendEscapedHtml(std::string& html, std::string_view text);
std::string escapeHtml(std::string_view text);

/// Percent-encodes all but letters, digits and "-._~".
std::string urlEncode(std::string_view text);
/// Decodes one value of a form or query: '+' is a blank, and a '%' without two hexadecimal digits stays as it is.
std::string urlDecode(std::string_view text);
/// Reads `name=value&...`. Of two values with one name the later holds; a pair without a name is skipped.
StringMap parseForm(std::string_view form);

/// Lower-case hexadecimal digits, two to a byte.
std::string toHex(std::string_view bytes);
std::optional<std::string> fromHex(std::string_view digits);

}  // namespace varnel
