#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace varnel::bench {

/// A request's identifier is its place in its list, modulo this.
inline constexpr std::size_t kIdentifierCount = 256;

/// What a busy router sends, signed beforehand so that making it is no part of a measurement. Every request deserves a
/// positive answer unless said otherwise, none repeats an earlier one, and the users take turns.
class Traffic {
public:
    using Requests = std::vector<std::string>;

    /// Start, interim update and stop.
    static constexpr std::size_t kReportsPerSession = 3;

    Requests logons(std::size_t count);
    /// Logons with a wrong password, which deserve a refusal instead.
    Requests refusedLogons(std::size_t count);
    /// The reports of whole sessions. Hundreds of them overlap, so those of one session never share a commit.
    Requests sessions(std::size_t count);
    /// Whole sessions, and a logon for each.
    Requests mixed(std::size_t sessionCount);

private:
    Requests generate(std::size_t sessionCount, bool withLogons);

    std::uint32_t nextSerial_ = 0;
};

}  // namespace varnel::bench
