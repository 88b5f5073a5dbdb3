#pragma once

#include "platform/dbservice/accounting/Period.h"

namespace varnel::db {

class Service;

/// Does what becomes due as time passes: reviews accounts, and closes sessions that have fallen silent.
class Timekeeper {
public:
    explicit Timekeeper(Service& service);

private:
    void tick();

    Service& service_;
    /// Since when updates could be stored without a break.
    Time listeningSince_;
    Time lastSweep_ = 0;
};

}  // namespace varnel::db
