#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/dbservice/records/Field.h"
#include "platform/message/RecordValues.h"

namespace varnel::db {

/// Whose records of a type an administrator reaches.
enum class Reach {
    ByRights,  ///< Its sub-customers', and its own and its parents' as its rights for the type's kind say.
    Subtree,   ///< Its own and its sub-customers'.
    Own,
};

/// The description of one type of record. All SQL on records is built from these, with the values bound.
struct RecordType {
    std::uint32_t handler = 0;
    std::string_view name;  ///< As in "the user does not exist".
    std::string_view table;
    std::string_view countTable;  ///< If there is one, it holds how many `records` each owner has.
    /// Whether removals keep the count themselves. A table with a trigger on removal is emptied row by row, which
    /// takes seconds for millions; without one, SQLite drops them all in one step.
    bool isCountedOnRemoval = false;
    /// If there is one, a condition that few records meet and that may still change. Those that fail it seldom change
    /// again; an ordered page merges the two parts.
    std::string_view openPart;
    /// An index of the open records that holds every column that they are sorted by, read in place of the records.
    std::string_view openIndex;
    /// If there is one, a copy of the records that fail `openPart`, with an index for every column that they are
    /// sorted by, in a file that readers attach. Unless a condition narrows them down, they are sorted from the copy.
    std::string_view sortedCopy;
    /// Of the records that fail `openPart`, those that may have changed since the copy took them.
    std::string_view unsorted;
    /// The ids of the records whose copy may be out of date, or of none at all.
    std::string_view unsortedIds;
    std::string_view owner = "owner_id";  ///< An expression for the customer through which a record is reached.
    Reach reach = Reach::ByRights;
    ObjectKind kind = ObjectKind::Users;
    std::uint32_t levelToRemove = level::full;
    bool isInCatalog = false;
    std::string_view uniqueBy = "name";  ///< As in "a user with this name already exists".
    std::string_view inUseText;          ///< Why one cannot be removed while others refer to it.
    std::vector<Field> fields;

    /// Null when there is none. The id counts as a field of every type.
    Field const* field(std::uint32_t key) const;
    Field const* fieldById(std::uint32_t id) const;

    Status unknownId() const;

    // Plain access, for code that has checked what it stores.

    /// Stores a record, with the defaults for the fields that `values` lacks. Returns its id.
    std::uint32_t insert(Database& database, oz::message const& values) const;
    /// Changes the fields that `values` holds.
    void update(Database& database, std::uint32_t id, oz::message const& values) const;
    void remove(Database& database, std::uint32_t id) const;
};

std::span<RecordType const> recordTypes();
/// Null for a handler without records.
RecordType const* findRecordType(std::uint32_t handler);
RecordType const& recordType(std::uint32_t handler);

}  // namespace varnel::db
