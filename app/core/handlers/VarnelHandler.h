#pragma once

#include "app/core/events/ObjChangeListener.h"
#include "app/core/store/VarnelStore.h"
#include "platform/fields/DataHandler.h"

namespace varnel {

using DbObjList = std::vector<Reference<DbObj>>;

/// The records of one type, as the database service keeps them. A handler is shared by all sessions: each call acts
/// for the session being served, and each change that succeeds is announced to the listeners of every session.
///
/// An operation that takes a store uses the session's for a null one. Without any store, everything fails.
class VarnelHandler : public DataHandler, public ObjChangeListenerSupport {
public:
    VarnelHandler();
    ~VarnelHandler() override;

    std::string_view getClass() const override { return "VarnelHandler"; }

    using DataHandler::addObj;
    using DataHandler::setObj;
    using DataHandler::setObjs;

    Reference<DbObj> getObj(std::uint32_t id) override { return getObj(id, false); }
    Reference<DbObj> getObj(std::uint32_t id, bool allCustomers, VarnelStore const* store = nullptr) const;
    /// A record with its defaults when there is none or the request fails.
    Reference<DbObj> getFirstObj(bool allCustomers) const;
    /// The session's prototype record, which serves for its fields and labels. Null outside a session.
    DbObj* getDummy() const;

    std::uint32_t getObjCount(TableFilter const* filter) override { return getObjCount(filter, nullptr, false); }
    std::uint32_t getObjCount(TableFilter const* first, TableFilter const* second, bool allCustomers) const;

    /// Asks for as many replies as it takes. After a failure, `out` keeps what the earlier ones brought.
    void getAll(DbObjList& out, std::uint32_t from, std::uint32_t count, TableFilter const* filter,
                std::vector<std::uint32_t> const* ordering, std::string* error) const override;
    void getAll(DbObjList& out, std::uint32_t from, std::uint32_t count, TableFilter const* filter,
                std::vector<std::uint32_t> const* ordering, std::string* error, VarnelStore const* store) const;
    void getAllForAllCustomers(DbObjList& out, std::string* error) const;

    void addObj(oz::message const& fields, oz::message& reply) override;

    void setObj(std::uint32_t id, oz::message const& fields, oz::message& reply) override;
    void setObj(std::uint32_t id, oz::message const& fields, oz::message& reply, VarnelStore const* store);
    /// Writes all fields of a stored record.
    std::string setObj(DbObj const* obj, VarnelStore const* store = nullptr);
    std::string setObjs(std::set<std::uint32_t> const& ids, oz::message const& fields,
                        std::set<std::uint32_t>& done) override;

    std::string removeObjs(std::set<std::uint32_t> const& ids, std::set<std::uint32_t>& removed) override;
    /// Announced as a removal without ids.
    std::string removeAllObjs() override;

    /// A command of this handler; `kNoId` leaves the record's id out.
    oz::message sendCmd(std::uint32_t id, std::uint32_t command, oz::message const& parameters = {},
                        std::uint32_t timeoutMs = kRequestTimeoutMs) const;

    /// A transaction only gathers the announcements: added, changed, then removed. Each write still stands or fails
    /// by itself. Transactions do not nest, and one must be committed within the request that started it.
    void startTransaction() override;
    void commitTransaction() override;

    /// Has this handler's listeners hear of changes to the records that its own depend on. Repeating it does nothing.
    virtual void initDependencies() {}

    /// Whether a write of some handler went unanswered, so that nobody knows what its records now hold.
    static bool hasLateOutcomes();
    /// Once the service has answered what it was asked, the listeners of each such handler hear of a removal without
    /// ids, as after removing all, and so read their records again.
    static void settleLateOutcomes();

protected:
    void dependOn(VarnelHandler& other);

    /// The id of the first record whose field has that value; `kNoId` when there is none or the request fails.
    template <typename Id>
    std::uint32_t findId(Id field, typename Id::value_type const& value) const {
        VarnelStore const* const store = VarnelStore::getActive();
        return store ? store->getObjHaving(getID(), field, value).get(key::id, kNoId) : kNoId;
    }

    /// The reply to a request that found no store to send it.
    static oz::message noStore();

private:
    struct Transaction;

    /// Notes a write whose outcome is unknown.
    void checkOutcome(std::string_view reason) const;
    void checkOutcome(oz::message const& reply) const;

    template <typename Fetch>
    void readPages(DbObjList& out, std::uint32_t from, std::uint32_t count, std::string* error, Fetch fetch) const;

    Reference<Transaction> transaction_;
    ObjChangeForwarder forwarder_{*this};
};

/// A handler whose records belong to a customer.
class CustDepHandler : public VarnelHandler {
public:
    std::string_view getClass() const override { return "CustDepHandler"; }

    void initDependencies() override;
};

}  // namespace varnel
