#pragma once

#include <cstdint>

#include "platform/dbservice/Request.h"
#include "platform/dbservice/records/Change.h"

namespace varnel::db {

class Service;

/// Adds, changes and removes records of one type for one caller, with all checks and consequences. Use it inside a
/// transaction of the type's store. An administrator's password reaches it already hashed.
class Editor {
public:
    Editor(Service& service, RecordType const& type, Caller const& caller);

    Answer add(oz::message const& fields);
    Status set(std::uint32_t id, oz::message const& fields);
    /// A refusal leaves the transaction as it was, so others can be removed after it.
    Status remove(std::uint32_t id);
    /// Answers with the records that stay, and why.
    Answer removeEach(std::vector<std::uint32_t> const& ids);
    /// Removes all that match the request's conditions, or none.
    Answer removeMatching(oz::message const& request);

private:
    oz::message newValues(oz::message const& fields, oz::message const& before) const;
    Status write(Change& change);
    Status checkValues(Change const& change) const;
    Status checkReference(Field const& field, std::uint32_t id) const;
    Status explainConflict();

    Service& service_;
    RecordType const& type_;
    Caller const& caller_;
    Database& database_;
};

}  // namespace varnel::db
