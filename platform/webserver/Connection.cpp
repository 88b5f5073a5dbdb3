#include "platform/webserver/Connection.h"

#include <fcntl.h>
#include <microhttpd.h>
#include <netinet/in.h>
#include <sys/stat.h>

#include <algorithm>

#include "platform/base/FileDescriptor.h"
#include "platform/base/Files.h"
#include "platform/base/IPAddr.h"

namespace varnel::web {
namespace {

MHD_Result takeValue(void* target, MHD_ValueKind kind, char const* name, std::size_t nameSize, char const* value,
                     std::size_t valueSize) {
    auto& request = *static_cast<Request*>(target);
    std::string_view const text = value ? std::string_view(value, valueSize) : "";
    if (kind == MHD_HEADER_KIND)
        request.headers.addHeader({name, nameSize}, text);
    else
        request.parameters[std::string(name, nameSize)] = text;
    return MHD_YES;
}

/// Walks the forwarded addresses from the nearest proxy outwards. One that cannot be read ends the walk: the proxy
/// before it is then taken for the client.
IPAddr clientBehind(IPAddr peer, std::string_view forwarded, std::span<IPAddr const> trustedProxies) {
    auto const isTrusted = [&](IPAddr address) {
        return std::ranges::find(trustedProxies, address) != trustedProxies.end();
    };
    auto const hops = split(forwarded, ',');
    IPAddr client = peer;
    for (auto hop = hops.rbegin(); hop != hops.rend() && isTrusted(client); ++hop) {
        auto const address = IPAddr::fromStr(*hop);
        if (!address)
            break;
        client = *address;
    }
    return client;
}

/// Null when the device path names no readable regular file.
MHD_Response* streamFile(std::string_view path) {
    auto const local = mapPath(path);
    if (!local || !fileExists(path))
        return nullptr;

    FileDescriptor file(open(local->c_str(), O_RDONLY | O_CLOEXEC));
    struct stat status {};
    if (!file || fstat(file.get(), &status) != 0)
        return nullptr;

    MHD_Response* const reply = MHD_create_response_from_fd64(static_cast<std::uint64_t>(status.st_size), file.get());
    if (reply)
        file.release();
    return reply;
}

/// The library keeps the text until it is sent, which saves a copy of a report that may run to many megabytes.
MHD_Response* handOver(std::string body) {
    auto* const kept = new std::string(std::move(body));
    auto const dispose = [](void* text) { delete static_cast<std::string*>(text); };
    MHD_Response* const reply =
        MHD_create_response_from_buffer_with_free_callback_cls(kept->size(), kept->data(), dispose, kept);
    if (!reply)
        dispose(kept);
    return reply;
}

}  // namespace

IPAddr peerOf(MHD_Connection* connection) {
    auto const* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
    return IPAddr{ntohl(reinterpret_cast<sockaddr_in const*>(info->client_addr)->sin_addr.s_addr)};
}

Request readRequestHead(MHD_Connection* connection, std::string_view method, std::string_view path,
                        std::span<IPAddr const> trustedProxies) {
    Request request{.method = std::string(method)};
    request.secure = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_PROTOCOL) != nullptr;

    if (path.starts_with('/'))
        path.remove_prefix(1);
    std::size_t const slash = path.find('/');
    request.basePath = path.substr(0, slash);
    if (slash != path.npos)
        request.subPath = path.substr(slash + 1);

    MHD_get_connection_values_n(connection, MHD_HEADER_KIND, takeValue, &request);
    MHD_get_connection_values_n(connection, MHD_GET_ARGUMENT_KIND, takeValue, &request);
    request.remoteHost =
        clientBehind(peerOf(connection), request.headers.get("X-Forwarded-For"), trustedProxies).toString();
    return request;
}

bool queueResponse(MHD_Connection* connection, Response response) {
    MHD_Response* reply = nullptr;
    if (!response.file.empty() && !(reply = streamFile(response.file))) {
        response = {};
        response.setError(httpStatus::notFound, "Not found.");
    }
    if (!reply && !(reply = handOver(std::move(response.body))))
        return false;

    response.headers.addHeader("X-Content-Type-Options", "nosniff", true);
    if (response.headers.get("Cache-Control").empty())
        response.headers.addHeader("Cache-Control", "no-store");
    for (auto const& [name, value] : response.headers)
        MHD_add_response_header(reply, name.c_str(), value.c_str());

    bool const isQueued = MHD_queue_response(connection, static_cast<unsigned>(response.status), reply) == MHD_YES;
    MHD_destroy_response(reply);
    return isQueued;
}

}  // namespace varnel::web
