#pragma once

#include <cstdint>
#include <map>
#include <utility>

#include "platform/message/Message.h"

namespace varnel::db {

class Service;

/// The routers' request statistics. They gather in memory and are stored once a second, so that counting a packet
/// does not make its answer wait for the disk.
class RouterCounters {
public:
    explicit RouterCounters(Service& service);

    /// `counter` is one of the ten in `key::router`.
    void count(std::uint32_t routerId, oz::u32_id counter) { ++unstored_[{routerId, counter.key()}]; }
    void store();
    /// Call it inside a transaction.
    void reset(std::uint32_t routerId);

private:
    Service& service_;
    std::map<std::pair<std::uint32_t, std::uint32_t>, std::uint32_t> unstored_;
};

}  // namespace varnel::db
