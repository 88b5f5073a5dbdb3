#pragma once

#include <cstdint>
#include <vector>

#include "platform/dbservice/records/Query.h"
#include "platform/dbservice/rights/Caller.h"

namespace varnel::db {

/// The customers whose records of a type an administrator reaches.
std::vector<std::uint32_t> ownersInReach(RecordType const& type, Caller const& caller);

/// All records of a type that the caller may see. Every read and write starts from this, so a record out of reach
/// is one that does not exist.
Result<Query> scopeOf(RecordType const& type, Caller const& caller, Time now);

/// One record, if the caller may see it.
Result<oz::message> findInScope(Database& database, RecordType const& type, Caller const& caller, Time now,
                                std::uint32_t id);

}  // namespace varnel::db
