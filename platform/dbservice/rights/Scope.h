#pragma once

#include <cstdint>
#include <vector>

#include "platform/dbservice/records/Query.h"
#include "platform/dbservice/rights/Caller.h"

namespace varnel::db {

/// What a caller is to do with the records it asks for. A parent's records are lent: they can be read, chosen and
/// assigned, but only the customer's own and its sub-customers' can be changed.
enum class Access { Use, Change };

/// The customers whose records of a type an administrator reaches for that access.
std::vector<std::uint32_t> ownersInReach(RecordType const& type, Caller const& caller, Access access = Access::Use);

/// All records of a type that the caller may see, or change. Every read and write starts from this, so a record out
/// of reach is one that does not exist.
Result<Query> scopeOf(RecordType const& type, Caller const& caller, Time now, Access access = Access::Use);

/// One record, if the caller may see it.
Result<oz::message> findInScope(Database& database, RecordType const& type, Caller const& caller, Time now,
                                std::uint32_t id);

/// One record, if the caller may change it. A lent record is refused with the reason, since the caller sees it.
Result<oz::message> findToChange(Database& database, RecordType const& type, Caller const& caller, Time now,
                                 std::uint32_t id);

}  // namespace varnel::db
