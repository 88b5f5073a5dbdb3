/*
 * Reads the users of a report in batches, each with its user profiles and sessions. Each call of
 * next() goes on after the last user id of the one before, so the caller repeats it until it gets
 * an empty list. Within a batch, users with nearby ids share one request for profiles and one for
 * sessions, and the records are then dealt out to their users. The first error is kept in error_;
 * it ends the reading and makes next() return nothing.
 */
#include "app/reports/ReportReader.h"

#include <algorithm>

#include "app/core/handlers/PlainHandlers.h"
#include "app/core/handlers/SessionHandler.h"
#include "app/core/handlers/UserHandler.h"
#include "app/core/handlers/UserProfileHandler.h"
#include "app/core/store/VarnelTableFilter.h"
#include "platform/message/Error.h"
#include "platform/message/RecordKeys.h"

namespace varnel {
namespace {

constexpr std::uint32_t kUsersPerRequest = 20;
/// A request for a range of ids may also bring the records of other owners' users within it, so ranges are kept short.
constexpr std::uint32_t kLongestIdRange = 100;

// Takes the first and last user as the ends of the range, so the span must not be empty and must
// be sorted by ascending id. Users 5, 9 and 30 give the range 5 to 30. The owner narrows it
// further only if all of them share one.
VarnelTableFilter rangeOf(oz::u32_id userKey, std::span<UserHistory const> users) {
    VarnelTableFilter filter;
    filter.add(userKey, users.front().user->getId(), op::atLeast);
    filter.add(userKey, users.back().user->getId(), op::atMost);
    std::uint32_t const owner = users.front().user->getOwnerId();
    if (std::ranges::all_of(users, [&](UserHistory const& each) { return each.user->getOwnerId() == owner; }))
        filter.add(key::owner, owner);
    return filter;
}

std::uint32_t toTimestamp(std::int64_t time) {
    // Caps the time before the cast, so that a date beyond the limit does not wrap round to an
    // early one.
    return static_cast<std::uint32_t>(std::min<std::int64_t>(time, kUnlimited));
}

}  // namespace

std::vector<UserHistory> ReportReader::next() {
    VarnelTableFilter filter;
    filter.add(key::id, lastUserId_, op::greater);
    if (config_.owner != kNoId)
        filter.add(key::owner, config_.owner);
    DbObjList records;
    if (error_.empty())
        UserHandler::getSingleton()->getAll(records, 0, kUsersPerRequest, &filter, nullptr, &error_);

    std::vector<UserHistory> users(records.size());
    for (std::size_t i = 0; i < users.size(); ++i) {
        users[i].user = refCast<User>(records[i]);
        // Ends up as the id of the batch's last record, which is where the next call starts. This
        // relies on the records coming in ascending order of id.
        lastUserId_ = records[i]->getId();
    }
    for (auto first = users.begin(); first != users.end() && error_.empty();) {
        // Ids 10, 60 and 109 form one group, and 110 starts the next, being 100 above the first.
        // The first user differs from itself by 0, so a group is never empty and the loop always
        // moves on.
        auto const end = std::find_if(first, users.end(), [&](UserHistory const& other) {
            return other.user->getId() - first->user->getId() >= kLongestIdRange;
        });
        readUserProfiles({first, end});
        readSessions({first, end});
        first = end;
    }
    if (!error_.empty())
        users.clear();
    return users;
}

void ReportReader::readUserProfiles(std::span<UserHistory> users) {
    VarnelTableFilter filter = rangeOf(key::userProfile::userId, users);
    for (std::uint32_t const state : {profileState::waiting, profileState::expired, profileState::unlisted})
        filter.add(key::userProfile::state, state, op::notEqual);
    std::vector const byStateDescending{key::userProfile::state.id, key::userProfile::state.id};

    for (auto const& held : UserProfileHandler::getSingleton()->getRecords(&filter, &byStateDescending, &error_)) {
        auto const holder = std::ranges::find(users, held->getUserId(), [](auto& one) { return one.user->getId(); });
        // The range may cover ids that are not in this batch, and their records are passed over.
        if (holder == users.end())
            continue;
        holder->userProfiles.push_back(held);
        readProfile(held->getProfileId());
    }
}

void ReportReader::readSessions(std::span<UserHistory> users) {
    VarnelTableFilter filter = rangeOf(key::userId, users);
    // An unset bound compares as less than 0, so it adds no condition. The filter looks at when a
    // session began, not at when it ended.
    if (config_.from > 0)
        filter.add(key::session::fromTime, toTimestamp(*config_.from), op::atLeast);
    if (config_.until > 0)
        filter.add(key::session::fromTime, toTimestamp(*config_.until), op::atMost);
    std::vector const byUser{key::userId.id};

    for (auto const& session : SessionHandler::getSingleton()->getRecords(&filter, &byUser, &error_)) {
        // Sessions are matched to their users by username, whereas user profiles are matched by
        // id.
        auto const holder = std::ranges::find_if(
            users, [&](UserHistory const& one) { return one.user->getUsername() == session->getUsername(); });
        if (holder != users.end())
            holder->sessions.push_back(session);
    }
}

void ReportReader::readProfile(std::uint32_t id) {
    // Reserves the entry before asking the store, so each profile is requested once however many
    // users hold it. One that no longer exists keeps its null entry and is no error.
    auto const [entry, isNew] = profiles_.try_emplace(id);
    if (!isNew || !error_.empty())
        return;
    oz::message const reply = VarnelStore::getActive()->getObj(handler::profiles, id, true);
    if (!oz::isError(reply))
        entry->second = refCast<Profile>(ProfileHandler::getSingleton()->createObj(reply));
    else if (reply.get(key::errorCode) != error::unknownId)
        error_ = oz::getError(reply);
}

}  // namespace varnel
