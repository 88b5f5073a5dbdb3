#include "platform/toolkit/core/Fingerprint.h"

#include <fmt/core.h>

namespace varnel {

std::string fingerprint(std::string_view text) {
    return fmt::format("{:x}", std::hash<std::string_view>()(text));
}

std::string EntryKeys::next(std::uint32_t id, std::string_view text) {
    std::string key = fingerprint(fmt::format("{} {}", id, text));
    int const earlier = occurrences_[key]++;
    return earlier == 0 ? key : fmt::format("{}-{}", key, earlier);
}

}  // namespace varnel
