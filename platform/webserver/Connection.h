#pragma once

#include <span>
#include <string_view>

#include "platform/base/IPAddr.h"
#include "platform/servlet/Http.h"

struct MHD_Connection;

// Between libmicrohttpd's connections and the servlet's requests and responses.

namespace varnel::web {

/// The address of the connection's peer.
IPAddr peerOf(MHD_Connection* connection);

/// The request that has begun on the connection, without its body. `path` is already decoded. From one of the trusted
/// proxies, its remote host is the last address in X-Forwarded-For that is not another of them.
Request readRequestHead(MHD_Connection* connection, std::string_view method, std::string_view path,
                        std::span<IPAddr const> trustedProxies);

/// Hands the response to the library, which sends it as fast as the client takes it. False when that cannot be done.
bool queueResponse(MHD_Connection* connection, Response response);

}  // namespace varnel::web
