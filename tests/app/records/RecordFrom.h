#pragma once

#include "platform/base/Reference.h"
#include "platform/message/Message.h"

namespace varnel::test {

/// A record as a reply with these fields would make it.
template <typename Record>
Reference<Record> recordFrom(oz::message const& fields) {
    auto record = makeRef<Record>();
    record->init(fields);
    return record;
}

}  // namespace varnel::test
