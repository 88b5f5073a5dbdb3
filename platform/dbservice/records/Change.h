#pragma once

#include <cstdint>

#include "platform/dbservice/records/RecordType.h"
#include "platform/dbservice/rights/Caller.h"

namespace varnel::db {

/// What a request does to one record.
struct Change {
    enum class Kind { Add, Set, Remove };

    Kind kind;
    RecordType const& type;
    Caller const& caller;
    std::uint32_t id = kNoId;  ///< Of an added record, once it is stored.
    oz::message before;        ///< The record as it was; empty for an add.
    oz::message values;        ///< The fields that get a new value.

    /// A field as it is once the change is made.
    template <typename Id>
    typename Id::value_type after(Id field) const {
        return values.has(field) ? values.get(field) : before.get(field);
    }
};

}  // namespace varnel::db
