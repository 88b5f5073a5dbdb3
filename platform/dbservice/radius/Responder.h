#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/dbservice/radius/Arrival.h"
#include "platform/dbservice/radius/Decisions.h"
#include "platform/dbservice/radius/Peer.h"
#include "platform/dbservice/radius/RecentRequests.h"
#include "platform/dbservice/storage/Store.h"
#include "platform/message/Message.h"

namespace varnel::db {
class RouterCounters;
}

namespace varnel::db::radius {

/// All that tells authorisation from accounting on a packet's way.
struct RequestKind {
    /// How one of the two outcomes is logged.
    struct Logging {
        std::uint32_t event;
        std::uint32_t status;
    };

    Code code;
    Decision (*decide)(Service&, Router const&, Packet const&);
    /// An Access reply can come out too large once it is decided; the answer to a report cannot.
    Store::Undo undo;
    oz::u32_id requestCounter;
    oz::u32_id failureCounter;
    Logging success;
    Logging failure;
};

extern RequestKind const kAuthorization;
extern RequestKind const kAccounting;

/// Takes the requests of one kind from the datagram to the answer: check, decide, store, log, answer.
class Responder {
public:
    /// Signs a reply with the secret and sends it. Called on the service's thread, and on the one that syncs the log.
    using Send = std::function<void(Peer const&, std::string_view reply, std::string_view secret)>;

    Responder(RequestKind const& kind, Service& service, RouterCounters& counters, Send send)
        : kind_(kind), service_(service), counters_(counters), send_(std::move(send)) {}

    /// Any thread may call it. It uses the catalog that `receive` saw last, and leaves the request to `receive`
    /// before there is one.
    Screening screen(Peer const& peer, std::string_view datagram) const;
    /// A screening found with another catalog than the present one is done again. An answer that depends on a write is
    /// sent when the service has committed.
    void receive(Arrival const& arrival);

private:
    Screening screenWith(std::shared_ptr<Catalog const> catalog, Peer const& peer, std::string_view datagram) const;
    /// A router that has signed an Access-Request with its present secret must sign them all, so that nobody on the
    /// way can take a request's Message-Authenticator out and alter the rest. One that never has keeps working.
    bool isSignedAsBefore(Router const& router, Packet const& request);
    void serve(Peer const& peer, Router const& router, Packet const& request, RecentRequests::Id const& id);
    /// Hands a write the callbacks of `Store::whenDurable`, and tells whether it took them.
    using Writing = std::function<bool(std::function<void(Status const&)> stored, std::function<void()> onDisk)>;
    /// An answer waiting for the disk.
    struct Pending {
        Peer peer;
        RecentRequests::Id id;
        std::string answer;
        std::uint32_t routerId;
        std::string secret;
        bool mayGoWithout;
    };
    /// Sends the answer once `write` is on disk, or, if it `mayGoWithout`, once it is known to be lost.
    void answerOnceOnDisk(Peer const& peer, Router const& router, RecentRequests::Id const& id, std::string answer,
                          bool mayGoWithout, Writing const& write);
    /// Once the write of `pending` has been reported.
    void settle(Pending& pending, Status const& outcome);
    /// False if the entry cannot be written; `stored` is called once it is on disk, or with why it is not, and
    /// `onDisk` as `Store::append` tells.
    bool log(Router const& router, Packet const& request, Decision const& decision, RequestKind::Logging logging,
             std::function<void(Status const&)> stored, std::function<void()> onDisk = {});
    void drop(std::uint32_t routerId, oz::u32_id counter, std::string_view reason);

    RequestKind const& kind_;
    Service& service_;
    RouterCounters& counters_;
    Send send_;
    RecentRequests recent_;
    /// By router, the secret with which it signed. It is kept in memory only, so after a restart a router's first
    /// signed request holds it to signing again.
    std::unordered_map<std::uint32_t, std::string> signers_;

    /// The catalog for `screen`, which the service's thread alone replaces.
    mutable std::mutex screenedWithMutex_;
    std::shared_ptr<Catalog const> screenedWith_;
};

}  // namespace varnel::db::radius
