/*
 * Runs the life of a user's profiles: waiting or paused ones become active one at a time, and end
 * as used or, if not started in time, as expired. `advance` brings the states up to a given
 * moment, and the other methods build on the active profile it leaves. `charge` books usage by
 * limitation, which decides `accessAt` and, at the next `advance`, whether the profile is over.
 * `accessEnd` plays these steps forward on a copy.
 */
#include "platform/dbservice/accounting/Holdings.h"

#include <algorithm>
#include <set>
#include <utility>

namespace varnel::db {
namespace {

/// How many changes of period or profile `accessEnd` looks ahead. A session that outlives them logs in again.
constexpr int kMaxStepsAhead = 400;

/// A sum of times in which "never" stays so, and nothing else becomes one of the special values.
Time plus(Time a, Time b) {
    return a == kNever || b == kNever ? kNever : std::min(a + b, Time{kUnknown} - 1);
}

bool isInLine(UserProfile const& held) {
    return held.state == profileState::waiting || held.state == profileState::paused;
}

Time durationOf(UserProfile const& held) {
    return held.state == profileState::paused ? held.timeKept : held.profile->validity;
}

/// The first moment at which a waiting profile can no longer start.
Time expiryOf(UserProfile const& held) {
    // The extra 1 makes `validUntil` itself the last moment to start: with 1000, expiry is 1001
    // and a start at 1000 still counts.
    return held.state == profileState::waiting && held.validUntil != 0 ? std::min(held.validUntil + 1, kNever) : kNever;
}

/// From when on a profile starts of itself, if none is active.
Time readyAt(UserProfile const& held, std::int32_t ownerOffset) {
    if (!isInLine(held))
        return kNever;
    if (held.state == profileState::paused)
        return 0;
    switch (held.profile->startsAt) {
    case profileStart::now: return held.added;
    case profileStart::atMonthStart: return nextMonthStart(held.added, ownerOffset);
    default: return kNever;
    }
}

// `durationOf` depends on the state, so the end is worked out before the state changes. A resumed
// profile keeps its first `activated`.
void start(UserProfile& held, Time at) {
    held.end = plus(at, durationOf(held));
    if (held.state == profileState::waiting)
        held.activated = at;
    held.state = profileState::active;
    held.timeKept = 0;
}

Usage usageOf(UserProfile const& held, Profile::Part const& part) {
    auto const found = held.usage.find(part.limitationId);
    return found == held.usage.end() ? Usage{} : found->second;
}

bool isExhausted(UserProfile const& held, Profile::Part const& part) {
    return part.limits.isExhaustedBy(usageOf(held, part));
}

// One used-up limitation among the parts in force bars access, even if another part still has
// room. A profile without parts allows access at any time.
bool allowsAccess(UserProfile const& held, Time local) {
    bool hasPart = held.profile->parts.empty();
    for (Profile::Part const& part : held.profile->parts) {
        if (!part.period.holdsAt(local))
            continue;
        if (isExhausted(held, part))
            return false;
        hasPart = true;
    }
    return hasPart;
}

bool isAnyExhausted(UserProfile const& held) {
    return std::ranges::any_of(held.profile->parts, [&](auto const& part) { return isExhausted(held, part); });
}

// Walks one whole week of local time, so the zone makes no difference. A profile with nothing used
// up does not count as barred, even if its periods leave no time for access.
bool isEveryPeriodBarred(UserProfile const& held) {
    if (!isAnyExhausted(held))
        return false;
    for (Time local = kWeek; local < 2 * kWeek; local += held.profile->untilChange(local)) {
        if (allowsAccess(held, local))
            return false;
    }
    return true;
}

/// The uptime left under the limitations that apply at a local time.
Time uptimeLeft(UserProfile const& held, Time local) {
    Time least = kNever;
    for (Profile::Part const& part : held.profile->parts) {
        // `allowsAccess` must hold for this moment: the uptime used is then below the limit, and
        // the unsigned subtraction cannot wrap.
        if (part.limits.uptime != 0 && part.period.holdsAt(local))
            least = std::min(least, static_cast<Time>(part.limits.uptime - usageOf(held, part).uptime));
    }
    return least;
}

void chargeAt(UserProfile& held, Usage const& used, Time local) {
    // Parts may share a limitation, and the set counts the use once: 100 seconds under two such
    // parts add 100, not 200.
    std::set<std::uint32_t> charged;
    for (Profile::Part const& part : held.profile->parts) {
        if (part.period.holdsAt(local) && charged.insert(part.limitationId).second)
            held.usage[part.limitationId] += used;
    }
}

/// What of `used` falls between two points of a span. The shares of adjoining pieces add up exactly.
Usage shareOf(Usage const& used, Time begin, Time end, Time span) {
    auto const share = [&](std::uint64_t amount) {
        auto const upTo = [amount, whole = static_cast<std::uint64_t>(span)](Time point) {
            auto const part = static_cast<std::uint64_t>(point);
            // Quotient and remainder are multiplied apart to keep the products small. An amount of
            // 10 over a span of 3 gives running totals of 3, 6 and 10, so pieces of 3, 3 and 4.
            return amount / whole * part + amount % whole * part / whole;
        };
        return upTo(end) - upTo(begin);
    };
    return {share(used.download), share(used.upload), share(used.uptime)};
}

}  // namespace

UserProfile const* Holdings::active() const {
    auto const found = std::ranges::find(profiles, profileState::active, &UserProfile::state);
    return found == profiles.end() ? nullptr : &*found;
}

UserProfile* Holdings::active() {
    return const_cast<UserProfile*>(std::as_const(*this).active());
}

// Each turn ends the active profile if it is over, then starts a successor at the moment it was
// due, not at `now`. If one ended at 500 and a paused one has 300 left, a call at 2000 runs that
// from 500 to 800 and goes on from there.
void Holdings::advance(Time now) {
    for (;;) {
        if (UserProfile* const current = active()) {
            if (current->end > now && !isEveryPeriodBarred(*current))
                break;
            current->state = profileState::used;
            settledUntil = current->end = std::min(current->end, now);
        }

        UserProfile* next = nullptr;
        // The bound of `now + 1` admits a start at `now` itself; in a tie the profile added first
        // wins.
        Time nextStart = now + 1;
        for (UserProfile& held : profiles) {
            Time const at = std::max(readyAt(held, ownerOffset), settledUntil);
            if (at < nextStart && at < expiryOf(held)) {
                next = &held;
                nextStart = at;
            }
        }
        if (!next)
            break;
        start(*next, nextStart);
    }

    // Expiry comes after the starts: with `validUntil` at 900 and a predecessor that ended at 800,
    // a late call at 2000 must still let the profile start at 800.
    for (UserProfile& held : profiles) {
        if (expiryOf(held) <= now)
            held.state = profileState::expired;
    }
}

Time Holdings::nextEvent() const {
    UserProfile const* const current = active();
    Time soonest = current ? current->end : kNever;
    // While a profile is active no other starts of itself, so start times count only without one.
    for (UserProfile const& held : profiles)
        soonest = std::min({soonest, expiryOf(held), current ? kNever : readyAt(held, ownerOffset)});
    return soonest;
}

void Holdings::logOn(Time now) {
    // `validUntil` is not looked at here; `advance` must already have marked late ones as expired.
    auto const first = std::ranges::find_if(profiles, [](UserProfile const& held) {
        return held.state == profileState::waiting && held.profile->startsAt == profileStart::atFirstLogon;
    });
    if (!active() && first != profiles.end())
        start(*first, now);
}

bool Holdings::activate(std::uint32_t userProfileId, Time now) {
    auto const chosen = std::ranges::find(profiles, userProfileId, &UserProfile::id);
    if (chosen == profiles.end() || !isInLine(*chosen))
        return false;
    // With an end of 5000 and `now` at 3000, 2000 is kept; resumed at 9000, the profile ends at
    // 11000.
    if (UserProfile* const current = active()) {
        current->state = profileState::paused;
        current->timeKept = current->end == kNever ? kNever : current->end - now;
        current->end = kUnknown;
    }
    start(*chosen, now);
    return true;
}

void Holdings::charge(Usage const& used, Time from, Time till, std::int32_t utcOffset) {
    UserProfile* const current = active();
    if (!current || used == Usage{})
        return;
    // Without a span there is nothing to spread, and `shareOf` would divide by zero.
    if (from >= till)
        return chargeAt(*current, used, till + utcOffset);

    // Use before the activation is left out, but shares still refer to the whole span: from 100 to
    // 200 with activation at 150, 1000 bytes count as 500.
    for (Time begin = std::max(from, current->activated); begin < till;) {
        Time const end = std::min(till, begin + current->profile->untilChange(begin + utcOffset));
        chargeAt(*current, shareOf(used, begin - from, end - from, till - from), begin + utcOffset);
        begin = end;
    }
}

bool Holdings::hasReachedALimit() const {
    return active() && isAnyExhausted(*active());
}

std::optional<Limits> Holdings::accessAt(Time now, std::int32_t utcOffset) const {
    UserProfile const* const current = active();
    if (!current || !allowsAccess(*current, now + utcOffset))
        return std::nullopt;
    return current->profile->limitsAt(now + utcOffset);
}

Time Holdings::accessEnd(Time now, std::int32_t utcOffset) const {
    Holdings future = *this;
    Time unchangedSince = now;
    for (int step = 0; step < kMaxStepsAhead; ++step) {
        UserProfile* const current = future.active();
        Time const local = now + utcOffset;
        if (!current || !allowsAccess(*current, local))
            break;

        // A week without a gap, and without uptime running out, repeats until the profile ends.
        Time const uptime = uptimeLeft(*current, local);
        Time const period = now - unchangedSince >= kWeek ? kNever : current->profile->untilChange(local);
        Time const next = std::min(current->end, now + std::min(uptime, period));
        if (next >= kNever)
            return kNever;
        // Staying online uses up uptime, which the copy must count for the later steps; traffic is
        // not projected. With 3000 seconds left at 1000, the next step comes at 4000 at the
        // latest.
        if (uptime != kNever)
            chargeAt(*current, {.uptime = static_cast<std::uint64_t>(next - now)}, local);
        // Charged uptime or the end of a profile breaks the weekly pattern, so the unchanged week
        // is measured afresh.
        if (uptime != kNever || next == current->end)
            unchangedSince = next;
        now = next;
        future.advance(now);
    }
    return now;
}

Summary Holdings::summary() const {
    Summary result;
    if (UserProfile const* const current = active())
        result = {current->id, current->profile->id, current->activated, current->end, 0, current->end};

    // Those that wait for a logon are taken to follow the others without a gap.
    Time untilLogon = 0;
    for (UserProfile const& held : profiles) {
        if (!isInLine(held))
            continue;
        result.queuedTime = plus(result.queuedTime, durationOf(held));
        // If the active profile ends at 1000, one that is ready at 1500 and lasts 300 moves
        // `tillTime` to 1800, and one of 200 that waits for a logon makes it 2000.
        if (Time const ready = readyAt(held, ownerOffset); ready == kNever)
            untilLogon = plus(untilLogon, durationOf(held));
        else
            result.tillTime = plus(std::max(result.tillTime, ready), durationOf(held));
    }
    // When all in line wait for a logon and none is active, no date can be given, unless one of
    // them lasts for ever.
    bool const isStartUnknown = result.tillTime == 0 && untilLogon != 0 && untilLogon != kNever;
    result.tillTime = isStartUnknown ? kUnknown : plus(result.tillTime, untilLogon);
    return result;
}

}  // namespace varnel::db
