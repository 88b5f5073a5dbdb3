#pragma once

#include "platform/dbservice/records/Change.h"

namespace varnel::db {

/// Whether the caller may make a change to a record that is within its reach.
Status checkRights(Change const& change);

}  // namespace varnel::db
