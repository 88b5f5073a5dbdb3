#pragma once

#include "platform/dbservice/records/Change.h"

// What a change means beyond its own row.

namespace varnel::db {

class Service;

/// Before a permitted change is stored: completes its values, and refuses what would not make sense.
Status prepare(Service& service, Change& change);

/// Once it is stored: brings the records that depend on it into line.
void followUp(Service& service, Change const& change);

}  // namespace varnel::db
