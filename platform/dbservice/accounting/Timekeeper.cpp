/*
 * Each tick reviews some accounts and now and then closes silent sessions, in one transaction, and
 * asks for another tick once that is durable and more reviews are due.
 */
#include "platform/dbservice/accounting/Timekeeper.h"

#include <cstdlib>

#include "platform/dbservice/Service.h"
#include "platform/dbservice/accounting/Sessions.h"

namespace varnel::db {
namespace {

constexpr Time kSweepInterval = 60;

}  // namespace

Timekeeper::Timekeeper(Service& service) : service_(service), listeningSince_(service.now()) {
    service.onTick([this] { tick(); });
}

void Timekeeper::tick() {
    Time const now = service_.now();
    Store& store = service_.mainStore();
    bool isMoreDue = false;
    Status const status = store.transact([&] {
        isMoreDue = service_.accounts().reviewSome();
        // The absolute difference lets sweeps go on after the clock was set back, even by years.
        if (std::abs(now - lastSweep_) >= kSweepInterval) {
            lastSweep_ = now;
            closeSilentSessions(store.database(), now, listeningSince_);
        }
        return Status{};
    });
    if (!status.ok()) {
        // Silence counts from here, so that sessions are not closed for updates that could not be
        // stored.
        listeningSince_ = now;
        return;
    }
    store.whenDurable([this, now, isMoreDue](Status const& outcome) {
        if (!outcome.ok())
            listeningSince_ = now;
        else if (isMoreDue)
            service_.requestTick();
    });
}

}  // namespace varnel::db
