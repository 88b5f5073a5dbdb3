#include "platform/message/Error.h"

#include <fmt/core.h>

#include "platform/message/Protocol.h"

namespace oz {

namespace key = varnel::key;

message errorMsg(std::uint32_t code, std::string text) {
    message reply;
    reply.insert(key::errorCode, code).insert(key::errorText, std::move(text));
    return reply;
}

bool isError(message const& reply) {
    return reply.has(key::errorCode);
}

std::string getError(message const& reply) {
    if (!isError(reply))
        return {};
    std::string const& text = reply.get(key::errorText);
    return text.empty() ? fmt::format("error {:#x}", reply.get(key::errorCode)) : text;
}

}  // namespace oz
