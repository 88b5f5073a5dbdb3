#pragma once

#include "platform/base/IPAddr.h"

namespace varnel::db::radius {

/// The other end of an exchange.
struct Peer {
    Endpoint remote;
    /// The address at which it reached us. A router takes no answer from another address of this machine.
    IPAddr local;
};

}  // namespace varnel::db::radius
