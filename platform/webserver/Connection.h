#pragma once

#include <string_view>

#include "platform/servlet/Http.h"

struct MHD_Connection;

// Between libmicrohttpd's connections and the servlet's requests and responses.

namespace varnel::web {

/// The request that has begun on the connection, without its body. `path` is already decoded.
Request readRequestHead(MHD_Connection* connection, std::string_view method, std::string_view path);

/// Hands the response to the library, which sends it as fast as the client takes it. False when that cannot be done.
bool queueResponse(MHD_Connection* connection, Response response);

}  // namespace varnel::web
