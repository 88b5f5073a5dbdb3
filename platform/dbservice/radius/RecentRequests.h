#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/base/IPAddr.h"
#include "platform/dbservice/accounting/Period.h"
#include "platform/dbservice/radius/Packet.h"

namespace varnel::db::radius {

/// Recognises retransmissions (RFC 5080, 2.2.2). A request is remembered for up to a minute, and for less under a
/// load that would take too much memory.
class RecentRequests {
public:
    struct Id {
        Id(Endpoint sender, Packet const& request);

        std::uint64_t slot;
        /// Of the whole packet: a request that only reuses another's authenticator must not get the other's answer.
        std::string digest;
    };

    /// The answer that a request got, which is empty while it waits for the disk; null for a new request.
    std::string const* find(Id const& id, Time now);
    void remember(Id const& id, std::string answer);
    void forget(Id const& id);

private:
    struct Entry {
        std::string digest;
        std::string answer;
    };

    std::unordered_map<std::uint64_t, Entry> newer_, older_;
    Time newerSince_ = 0;
};

}  // namespace varnel::db::radius
