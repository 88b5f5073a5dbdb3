/*
 * Finds the profile that stands for a user, describes it as texts once and copies these into the
 * row's values. Records and descriptions are both kept by profile id for as long as the object
 * lives, so many users with the same profile cost one lookup. The kept records also hold alive
 * what `findProfile` returns as a plain pointer.
 */
#include "app/reports/SoldProfile.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "app/core/handlers/PlainHandlers.h"
#include "app/core/util/TimeTexts.h"
#include "app/records/accounts/User.h"
#include "app/records/billing/UserProfile.h"
#include "app/records/profiles/Profile.h"
#include "app/texts/I18N.h"
#include "platform/base/ValueTexts.h"

namespace varnel {
namespace {

std::string durationText(std::uint32_t seconds) {
    return std::string(trim(duration2nice(seconds)));
}

// An empty result means no limit; `limitText` puts its own word in that place.
std::string uptimeText(Limitation const& limitation) {
    return limitation.getUptimeLimit() == 0 ? std::string() : durationText(limitation.getUptimeLimit());
}

std::string trafficText(Limitation const& limitation) {
    std::pair<std::uint64_t, Text> const limits[] = {{limitation.getDownloadLimit(), Text::Download},
                                                     {limitation.getUploadLimit(), Text::Upload},
                                                     {limitation.getTransferLimit(), Text::Total}};
    std::string text;
    // A limit of 0 is left out: with none for download, the text has just the upload and the
    // total, joined by a comma.
    for (auto const& [bytes, kind] : limits) {
        if (bytes != 0)
            appendJoined(text, ", ", bytes2str(bytes) + ' ' + I18N::getText(kind));
    }
    return text;
}

/// One limit over the periods of a profile: alone when it is the same in all of them, else each with its period behind
/// it. A period in which it is not limited says so.
std::string limitText(std::map<TimeWDay, Reference<Limitation>> const& periods,
                      std::function<std::string(Limitation const&)> const& limitOf) {
    std::string const unlimited = I18N::getText(Text::Unlimited);
    std::vector<std::pair<std::string, std::string>> limits;
    for (auto const& [period, limitation] : periods) {
        std::string const limit = limitOf(*limitation);
        limits.emplace_back(limit.empty() ? unlimited : limit, period.getUserFriendly());
    }
    if (limits.empty())
        return unlimited;
    // Texts are compared, not numbers. A limit X in both of two periods A and B gives "X"; X in A
    // and none in B gives "X (A); unlimited (B)".
    if (std::ranges::all_of(limits, [&](auto const& limit) { return limit.first == limits.front().first; }))
        return limits.front().first;

    std::string text;
    for (auto const& [limit, when] : limits)
        appendJoined(text, "; ", limit + " (" + when + ')');
    return text;
}

}  // namespace

void SoldProfile::addValues(User const& user, StringMap& values) {
    Profile const* const profile = findProfile(user);
    if (!profile) {
        // Naming a missing key inserts an empty text for it, so no placeholder is absent from the
        // map.
        for (std::string_view const name : kPlaceholders)
            values[std::string(name)];
        return;
    }
    auto [description, isNew] = descriptions_.try_emplace(profile->getId());
    if (isNew)
        description->second = describe(*profile);
    for (auto const& [name, value] : description->second)
        values[name] = value;
}

Profile const* SoldProfile::findProfile(User const& user) {
    std::uint32_t profileId = kNoId;
    // The actual user profile wins wherever it stands in the list and ends the search; until then
    // the first waiting one is remembered. With 7 and 8 waiting and 9 the actual one, the profile
    // of 9 is taken, and without 9 that of 7.
    for (Reference<UserProfile> const& held : user.getProfiles()) {
        if (held->getId() == user.getActualProfileId()) {
            profileId = held->getProfileId();
            break;
        }
        if (held->getState() == profileState::waiting && profileId == kNoId)
            profileId = held->getProfileId();
    }
    if (profileId == kNoId)
        return nullptr;
    auto [found, isNew] = profiles_.try_emplace(profileId);
    // Whatever the handler gives is kept, null included, so it is not asked for the same id again.
    if (isNew)
        found->second = ProfileHandler::getSingleton()->getRecord(profileId, true);
    return found->second;
}

StringMap SoldProfile::describe(Profile const& profile) {
    auto const periods = ProfilePart::mergeLimitsByTime(profile.getParts());
    StringMap values;
    values[std::string(kName)] = profile.getNameForUser();
    values[std::string(kValidity)] =
        profile.getValidity() == 0 ? I18N::getText(Text::Unlimited) : durationText(profile.getValidity());
    values[std::string(kUptime)] = limitText(periods, uptimeText);
    values[std::string(kTraffic)] = limitText(periods, trafficText);
    return values;
}

}  // namespace varnel
