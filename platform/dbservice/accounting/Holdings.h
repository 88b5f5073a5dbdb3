#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "platform/dbservice/accounting/Catalog.h"

namespace varnel::db {

/// One profile that a user holds.
struct UserProfile {
    std::uint32_t id = 0;
    Profile const* profile = nullptr;
    std::uint32_t state = profileState::waiting;
    Time added = 0;
    Time validUntil = 0;  ///< It must have started by then; 0 sets no such date.
    Time activated = 0;
    Time end = kUnknown;
    Time timeKept = 0;                     ///< What remains of a paused one.
    std::map<std::uint32_t, Usage> usage;  ///< By limitation.

    bool operator==(UserProfile const&) const = default;
};

/// What a user's record shows of its profiles.
struct Summary {
    std::uint32_t userProfileId = 0;
    std::uint32_t profileId = 0;
    Time start = 0;
    Time end = 0;
    Time queuedTime = 0;  ///< Of all that wait or are paused.
    Time tillTime = 0;

    bool operator==(Summary const&) const = default;
};

/// The profiles of one user, and the rules of their life. It knows neither the database nor the clock.
struct Holdings {
    std::vector<UserProfile> profiles;  ///< In the order in which they were added.
    std::int32_t ownerOffset = 0;       ///< The time zone in which months start.
    /// Whatever was due before this moment has been done, so nothing starts earlier.
    Time settledUntil = 0;

    UserProfile const* active() const;
    UserProfile* active();

    /// Ends, starts and expires profiles as of `now`, each at the moment when it was due.
    void advance(Time now);
    /// When time alone will next give `advance` something to do; `kNever` if it will not.
    Time nextEvent() const;

    /// If none is active, starts the first that waits for a logon.
    void logOn(Time now);
    /// Makes a waiting or paused profile the active one, and pauses the one that was. False if there is no such
    /// profile.
    bool activate(std::uint32_t userProfileId, Time now);

    /// Counts what was used between two moments against the active profile, spread evenly over the limitations that
    /// applied meanwhile in the zone `utcOffset`.
    void charge(Usage const& used, Time from, Time till, std::int32_t utcOffset);
    /// Whether the active profile has used up any of its limitations.
    bool hasReachedALimit() const;

    /// The limits under which the user may be online at a moment; nothing if it may not.
    std::optional<Limits> accessAt(Time now, std::int32_t utcOffset) const;
    /// When a session that stays online from `now` would lose its access; `kNever` if it would not.
    Time accessEnd(Time now, std::int32_t utcOffset) const;

    Summary summary() const;
};

}  // namespace varnel::db
