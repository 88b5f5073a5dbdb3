#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/dbservice/accounting/Catalog.h"
#include "platform/dbservice/records/RecordType.h"

namespace varnel::db {

/// A selection of records of one type, in an order. It holds all it needs, so it can be run on any connection and
/// thread. Expressions find the time in ?1, and in ?2 a function that gives a profile's present limit by its key.
class Query {
public:
    Query(RecordType const& type, std::shared_ptr<Catalog const> catalog, Time now);

    RecordType const& type() const { return *type_; }

    /// Returns the parameter that stands for `value` in a condition.
    std::string bind(SqlValue value);
    void where(std::string_view condition);
    /// For a condition that names the type's owner and nothing else.
    void whereOwner(std::string_view condition);
    void whereId(std::uint32_t id);
    /// Adds a request's conditions.
    Status filterBy(oz::message const& request);
    Status orderBy(std::vector<std::uint32_t> const& fieldIds);

    /// Whether an index is likely to lead straight to the few records that match.
    bool isNarrow() const { return isNarrow_; }

    std::uint32_t count(Database& database) const;
    std::vector<std::uint32_t> ids(Database& database) const;
    std::optional<oz::message> first(Database& database) const;
    /// A list reply: at most `wanted` records from `position` on, fewer if they are large.
    oz::message page(Database& database, std::uint32_t position, std::uint32_t wanted) const;
    /// Returns how many it removed.
    std::uint32_t remove(Database& database) const;

private:
    struct SortKey {
        Field const* field;
        bool isDescending;
    };

    Status addCondition(oz::message const& condition, std::uint32_t operation);
    /// The conditions, followed by what joins one more.
    std::string conditionsAnd() const;
    std::string source() const;
    std::string sortedSource() const;
    std::string ordering(bool isReversed) const;
    /// The table, read through the index of its open records when nothing narrows them but the open part's own
    /// condition, which counts among the filters `openPartFilters` times.
    std::string openSource(std::size_t openPartFilters) const;
    std::string sortedIds(bool isReversed, std::size_t limit, std::size_t offset) const;
    std::string mergedIds(bool isReversed, std::size_t limit, std::size_t offset) const;
    /// Where the records that fail the open part's condition and meet the others are read, each a table with its
    /// conditions.
    std::vector<std::string> closedParts() const;
    /// Whether the records are few enough that the main file finds them sooner than the sorted copy.
    bool isFew() const { return isNarrow_ || isFew_; }
    void bound(Field const& field, std::uint32_t operation, SqlValue const& value);
    Rows select(Database& database, std::int64_t skipped, std::int64_t limit, bool isFromEnd) const;
    oz::message toRecord(Rows const& row) const;

    RecordType const* type_;
    std::shared_ptr<SqlFunction const> presentLimit_;
    std::vector<SqlValue> arguments_;
    std::string conditions_;
    std::string ownerConditions_;      ///< Those of `conditions_` that name the owner alone.
    std::size_t filters_ = 0;          ///< How many others there are.
    std::string_view flagCountTable_;  ///< Where they are counted, when one set flag is all of them.
    std::vector<SortKey> sortKeys_;
    bool isNarrow_ = false;
    /// The bounds given to each selective field, for telling a short range of them.
    std::map<std::uint32_t, std::pair<std::int64_t, std::int64_t>> ranges_;
    /// As few records as a narrow condition finds, but maybe too many to be read on the service's thread.
    bool isFew_ = false;
    bool isOpenOnly_ = false;  ///< By the type's open part, so that the others need not be looked at.
};

}  // namespace varnel::db
