#pragma once

#include <cstdint>
#include <string>

#include "platform/base/RateLimit.h"

namespace varnel::db {

/// Bytes and seconds that have been used.
struct Usage {
    std::uint64_t download = 0;
    std::uint64_t upload = 0;
    std::uint64_t uptime = 0;

    /// Stops far below what the database can hold, whatever a router reports.
    static constexpr std::uint64_t kMaxBytes = std::uint64_t{1} << 61;

    Usage& operator+=(Usage const& more);
    bool operator==(Usage const&) const = default;
};

/// What a limitation allows, or several together; 0 and the empty text set no limit.
struct Limits {
    std::uint64_t download = 0;
    std::uint64_t upload = 0;
    std::uint64_t transfer = 0;
    std::uint64_t uptime = 0;
    RateLimit rate;
    std::string groupName;
    std::string ipPool;
    std::string addressList;

    /// Keeps the stricter of each limit, and the first of each text.
    void merge(Limits const& other);
    bool isExhaustedBy(Usage const& used) const;
};

}  // namespace varnel::db
