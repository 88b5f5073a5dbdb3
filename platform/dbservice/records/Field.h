#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>

#include "platform/dbservice/Status.h"
#include "platform/dbservice/storage/Database.h"
#include "platform/message/Protocol.h"

namespace varnel::db {

/// One field of a record type: its key in messages, its column, and the values it takes.
struct Field {
    enum class Use {
        Settable,
        Fixed,     ///< Given when the record is added, and never changed.
        Secret,    ///< Settable, but read only as a mask.
        Computed,  ///< What a request says of it is ignored.
    };

    static constexpr std::size_t kUsualTextSize = 4096;

    /// The column of a computed field may be an expression; see `Query` for what that can use.
    template <typename Id>
    Field(Id id, std::string_view columnName) : key(id.key()), isAddress(Id::isNetworkOrder), column(columnName) {}

    Field byDefault(std::uint64_t number) const { return with(&Field::defaultNumber, number); }
    Field within(std::uint64_t low, std::uint64_t high) const {
        return with(&Field::least, low).with(&Field::most, high);
    }
    Field upTo(std::size_t bytes) const { return with(&Field::maxSize, bytes); }
    /// It must not be empty, zero or no record.
    Field required() const { return with(&Field::isRequired, true); }
    /// It holds the id of a record of that handler, or `kNoId`, which is stored as NULL.
    Field refersTo(std::uint32_t handler) const { return with(&Field::target, handler).byDefault(kNoId); }
    /// The record it refers to is the one this record is part of, so adding or moving this changes that one.
    Field partOf() const { return with(&Field::isPartOf, true); }
    Field fixed() const { return with(&Field::use, Use::Fixed); }
    Field secret() const { return with(&Field::use, Use::Secret); }
    Field computed() const { return with(&Field::use, Use::Computed); }
    /// Few records share a value of it, and an index finds them.
    Field selective() const { return with(&Field::isSelective, true); }
    /// An index holds each owner's records in its order.
    Field sortedPerOwner() const { return with(&Field::isSortedPerOwner, true); }
    /// Another way to ask for a flag, which suits a condition better than its column does.
    Field testedBy(std::string_view expression) const { return with(&Field::test, expression); }
    /// A trigram index named `table` that holds the column's text under the rowid in `idColumn`: it finds the few
    /// records whose text may hold a pattern's pieces, before the pattern itself is tried on them.
    Field searchedIn(std::string_view table, std::string_view idColumn) const {
        return with(&Field::searchTable, table).with(&Field::searchId, idColumn);
    }
    /// For a flag: `table` holds how many `records` of each owner have it set.
    Field countedIn(std::string_view table) const { return with(&Field::countTable, table); }

    std::uint32_t tag() const { return key & ~oz::kIdMask; }
    bool isText() const { return tag() == oz::tag::string; }
    bool isFlag() const { return tag() == oz::tag::boolean; }

    /// The field's value in a message, or its default, as it is stored.
    SqlValue valueIn(oz::message const& fields) const;
    /// Puts a column of a result into a record.
    void read(Rows const& row, int index, oz::message& record) const;
    Status validate(oz::message const& fields) const;

    std::uint32_t key;  ///< With its tag.
    bool isAddress;
    std::string_view column;
    std::string_view test;
    std::string_view searchTable;
    std::string_view searchId;
    std::string_view countTable;
    Use use = Use::Settable;
    std::uint64_t defaultNumber = 0;
    std::uint64_t least = 0;
    std::uint64_t most = std::numeric_limits<std::int64_t>::max();
    std::size_t maxSize = kUsualTextSize;
    std::uint32_t target = 0;
    bool isRequired = false;
    bool isPartOf = false;
    bool isSelective = false;
    bool isSortedPerOwner = false;

private:
    template <typename T>
    Field with(T Field::*member, std::type_identity_t<T> value) const {
        Field changed = *this;
        changed.*member = value;
        return changed;
    }

    std::uint64_t numberIn(oz::message const& fields) const;
};

}  // namespace varnel::db
