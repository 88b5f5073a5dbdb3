#pragma once

#include <string>
#include <string_view>

#include "platform/base/Encoding.h"

namespace varnel {

/// Decodes one value of a posted form in place.
inline void fixPostString(std::string& value) {
    value = urlDecode(value);
}

/// Replaces `parameters` by the pairs of a query.
inline void explodeParms(StringMap& parameters, std::string_view query) {
    parameters = parseForm(query);
}

}  // namespace varnel
