#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/servlet/Http.h"

namespace varnel::test {

struct FetchOptions {
    std::optional<std::string> body;  ///< Makes the request a POST.
    std::vector<std::string> headers;
    std::string trustedCertFile;
    /// The local address to connect from, such as "127.0.0.5"; any when empty.
    std::string from;
    /// How long to wait for the whole answer; a default of many seconds when zero.
    long timeoutMs = 0;
};

/// One request, with the path sent exactly as it is written. The status is 0 when no answer came.
Response fetch(std::string const& url, FetchOptions const& options = {});

}  // namespace varnel::test
