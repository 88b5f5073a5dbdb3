#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "app/records/profiles/Profile.h"
#include "platform/base/Reference.h"
#include "platform/base/Strings.h"

namespace varnel {

class User;

/// What a voucher sells: the profile that a user has, or else the first that waits, as the values of a template's row.
///
/// The user's own fields tell what is left of the profile that is active now, which is nothing for a voucher that has
/// not been used. These tell what the profile gives: its name, how long it stays valid, and its limits of uptime and
/// traffic, "unlimited" where there is none. A user without a profile gets empty values.
class SoldProfile {
public:
    static constexpr std::string_view kName = "v_profile";
    static constexpr std::string_view kValidity = "v_validity";
    static constexpr std::string_view kUptime = "v_uptime";
    static constexpr std::string_view kTraffic = "v_traffic";
    static constexpr std::array kPlaceholders{kName, kValidity, kUptime, kTraffic};

    /// Adds the values for this user. Profiles are read once for all users that have them.
    void addValues(User const& user, StringMap& values);

private:
    /// Null when the user has none.
    Profile const* findProfile(User const& user);
    static StringMap describe(Profile const& profile);

    std::map<std::uint32_t, Reference<Profile>> profiles_;
    std::map<std::uint32_t, StringMap> descriptions_;
};

}  // namespace varnel
