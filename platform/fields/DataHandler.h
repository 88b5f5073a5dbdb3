#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fields/DbObj.h"

namespace varnel {

class TableFilter;

/// Reads and writes the records of one type.
///
/// An operation that returns a text returns why it failed: empty means success, and an operation on several records
/// gives its first failure. A class that overrides one of an overloaded name brings the others back with `using`.
class DataHandler : public QelObject {
public:
    std::string_view getClass() const override { return "DataHandler"; }

    virtual std::uint32_t getID() const = 0;

    /// A new record with its class's defaults.
    virtual Reference<DbObj> createObj() const = 0;
    /// A new record filled from the message.
    Reference<DbObj> createObj(oz::message const& fields) const;

    /// Null when the record cannot be read.
    virtual Reference<DbObj> getObj(std::uint32_t id) = 0;
    virtual std::uint32_t getObjCount(TableFilter const* filter) = 0;
    /// Appends the matching records from position `from` on; a `count` of 0 or `kNoId` sets no limit. The filter,
    /// the ordering and the error may be null.
    virtual void getAll(std::vector<Reference<DbObj>>& out, std::uint32_t from, std::uint32_t count,
                        TableFilter const* filter, std::vector<std::uint32_t> const* ordering,
                        std::string* error) const = 0;

    /// The reply has the new record's id, or is an error.
    virtual void addObj(oz::message const& fields, oz::message& reply) = 0;
    std::string addObj(oz::message const& fields);
    void addObj(DbObj const* obj, oz::message& reply);
    /// Stores the record and gives it its id.
    std::string addObj(DbObj* obj);

    /// Changes the fields that the message has.
    virtual void setObj(std::uint32_t id, oz::message const& fields, oz::message& reply) = 0;
    std::string setObj(std::uint32_t id, oz::message const& fields);

    /// Gives several records the same fields; `done` becomes the ids of those that took them.
    virtual std::string setObjs(std::set<std::uint32_t> const& ids, oz::message const& fields,
                                std::set<std::uint32_t>& done) = 0;
    std::string setObjs(std::set<std::uint32_t> const& ids, DbObj const& obj, std::set<std::uint32_t>& done);

    /// `removed` receives the ids of the records that are gone.
    virtual std::string removeObjs(std::set<std::uint32_t> const& ids, std::set<std::uint32_t>& removed) = 0;
    /// Whether the record is gone.
    bool removeObj(std::uint32_t id);
    virtual std::string removeAllObjs() = 0;

    /// Changes made between the two are announced together, at the commit.
    virtual void startTransaction() = 0;
    virtual void commitTransaction() = 0;
};

}  // namespace varnel
