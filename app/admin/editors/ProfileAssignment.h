#pragma once

#include <cstdint>
#include <set>
#include <string>

namespace varnel {

class Profile;

/// Gives each of the users the profile: a purchase, a user profile, and for a profile with a price a payment from the
/// customer's deposit. It goes on with the next user after a failure, and takes back nothing.
///
/// Returns the first failure, worded for the result line; empty when there was none.
[[nodiscard]] std::string assignProfiles(std::set<std::uint32_t> const& userIds, Profile const& profile);

}  // namespace varnel
