#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/Reference.h"
#include "platform/message/Error.h"
#include "platform/message/Protocol.h"
#include "platform/servlet/Servlet.h"

namespace varnel {

class TableFilter;

/// How long an ordinary request waits for its reply.
inline constexpr std::uint32_t kRequestTimeoutMs = 1000;

/// The reason that a write gives when the service did not answer it in time: it may yet carry it out, or have done so.
inline constexpr std::string_view kOutcomeUnknown =
    "The outcome is unknown: the database service did not answer in time, and may still do what was asked. The tables "
    "are read again once it answers.";

/// Whether a reply, or the reason that a write gives, leaves the outcome open.
bool isOutcomeUnknown(oz::message const& reply);
inline bool isOutcomeUnknown(std::string_view reason) {
    return reason == kOutcomeUnknown;
}

/// A session's client of the database service. Every request starts as a copy of the base message, which says who is
/// asking, and every operation is one exchange.
///
/// A read for `allCustomers` is not bound to the session's customer. Where an operation gives a text, that is the
/// reason why it failed, and empty exactly on success. A write that times out gives `kOutcomeUnknown`.
class VarnelStore : public QelObject {
public:
    std::string_view getClass() const override { return "VarnelStore"; }

    /// Null outside a session.
    static VarnelStore* getActive();
    /// A store that speaks for nobody, for work outside a session.
    static Reference<VarnelStore> createFake() { return makeRef<VarnelStore>(); }

    /// Sends a request as it stands. Without a way to the service, the reply is an error.
    static oz::message exchangeMessage(oz::message const& request, std::uint32_t timeoutMs);
    /// Sends a request that may take the service long; see `Context::exchangeLater`.
    static void exchangeLater(oz::message const& request, std::uint32_t timeoutMs, Context::ReplyHandler onReply);

    void setBaseMsg(oz::message base) { base_ = std::move(base); }
    oz::message const& getBaseMsg() const { return base_; }
    std::uint32_t getCustID() const { return base_.get(key::customerId, kNoId); }
    /// `kNoId` unless a subscriber is logged in.
    std::uint32_t getUserID() const { return base_.get(key::userId, kNoId); }

    oz::message getObj(std::uint32_t handler, std::uint32_t id, bool allCustomers = false) const;
    /// One reply's worth of records. `kNoId` leaves out the cursor or the count, and so does a count of 0.
    oz::message getAll(std::uint32_t handler, std::uint32_t cursor, std::uint32_t count, TableFilter const* filter,
                       std::vector<std::uint32_t> const* ordering = nullptr, bool allCustomers = false) const;
    /// 0 when the request fails.
    std::uint32_t getObjCount(std::uint32_t handler, TableFilter const* first, TableFilter const* second = nullptr,
                              bool allCustomers = false) const;

    // The first record that fits; an empty message when there is none or the request fails.
    oz::message getFirstObj(std::uint32_t handler, bool allCustomers) const;
    oz::message getObjHaving(std::uint32_t handler, TableFilter const* filter) const;
    oz::message getObjHaving(std::uint32_t handler, oz::string_id field, std::string const& value) const;
    oz::message getObjHaving(std::uint32_t handler, oz::u32_id field, std::uint32_t value) const;
    oz::message getObjHaving(std::uint32_t handler, oz::be32_id field, std::uint32_t value) const;

    /// Adds when the id is `kNoId`. A set keeps a command that `fields` carries. An owner of `kNoId` becomes the
    /// session's customer.
    oz::message setOrAddObj(std::uint32_t handler, std::uint32_t id, oz::message const& fields) const;
    oz::message setObj(std::uint32_t handler, std::uint32_t id, oz::message const& fields) const {
        return setOrAddObj(handler, id, fields);
    }
    oz::message addObj(std::uint32_t handler, oz::message const& fields) const {
        return setOrAddObj(handler, kNoId, fields);
    }

    [[nodiscard]] std::string removeObj(std::uint32_t handler, std::uint32_t id) const;
    /// `removed` receives the ids that are gone; the text is the reason for the first one that stays. An empty list
    /// sends nothing and leaves `removed` as it was.
    [[nodiscard]] std::string removeObjs(std::uint32_t handler, std::set<std::uint32_t> const& ids,
                                         std::set<std::uint32_t>& removed) const;
    /// The number removed, or `kNoId` on failure. A null filter removes nothing.
    std::uint32_t removeObjsHaving(std::uint32_t handler, TableFilter const* filter, std::string* error) const;
    [[nodiscard]] std::string removeAll(std::uint32_t handler) const;

    /// A command of one handler; `kNoId` leaves the record's id out.
    oz::message sendCmd(std::uint32_t handler, std::uint32_t id, std::uint32_t command,
                        oz::message const& parameters = {}, std::uint32_t timeoutMs = kRequestTimeoutMs) const;
    /// Asks for a handler's status.
    oz::message cmdGet(std::uint32_t handler, std::uint32_t timeoutMs) const;

private:
    /// Words a time-out as an unknown outcome.
    static oz::message sendWrite(oz::message const& request, std::uint32_t timeoutMs = kRequestTimeoutMs);
    oz::message newRequest(std::uint32_t handler, std::uint32_t command, bool allCustomers = false) const;

    oz::message base_;
};

}  // namespace varnel
