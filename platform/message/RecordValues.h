#pragma once

#include <cstdint>
#include <string_view>

// What the numbers in the records' fields mean. They are plain u32 values, since a record may hold one that is not
// listed here.

namespace varnel {

// Special durations and time stamps.
inline constexpr std::uint32_t kUnlimited = 0xffffffff;
inline constexpr std::uint32_t kUnknown = 0xfffffffe;

/// The time zone of a customer or router that takes its parent's or owner's. Any other is a signed offset in seconds.
inline constexpr std::uint32_t kParentTimeZone = 0xffffffff;

/// The caller id of a user who is bound to the first one that logs in.
inline constexpr std::string_view kBindCallerId = "bind";

/// The number of shared users that sets no limit.
inline constexpr std::uint32_t kAnySharedUsers = 0;

// A profile part's period. Bit 0 of the weekdays is Sunday.
inline constexpr std::uint32_t kEveryDay = 0x7f;
inline constexpr std::uint32_t kEndOfDay = 86399;

/// A customer's level; a lower number may do more.
namespace level {
enum : std::uint32_t { owner = 1, full = 2, readWrite = 3, readOnly = 4 };
}

/// The kinds of object for which a customer has an "own" and a "parent's" right.
enum class ObjectKind : unsigned { Routers, Users, Profiles, Limitations, PaymentGateways };

constexpr std::uint64_t ownRight(ObjectKind kind) {
    return std::uint64_t{1} << 2 * static_cast<unsigned>(kind);
}

constexpr std::uint64_t parentRight(ObjectKind kind) {
    return ownRight(kind) << 1;
}

inline constexpr std::uint64_t kAllOwnRights = 0x155;
inline constexpr std::uint64_t kAllRights = 0x3ff;

namespace profileStart {
enum : std::uint32_t { atFirstLogon = 0, now = 1, atMonthStart = 2 };
}

namespace profileState {
enum : std::uint32_t { waiting = 0, paused = 1, active = 2, used = 3, expired = 4, unlisted = 5 };
}

namespace paymentMethod {
enum : std::uint32_t { unknown = 0, authorizeNet = 1, payPal = 2, customerDeposit = 3 };
}

namespace paymentStatus {
enum : std::uint32_t { started = 0, pending = 1, approved = 2, declined = 3, error = 4, timeout = 5, aborted = 6 };
}

/// Bits.
namespace sessionStatus {
enum : std::uint32_t { start = 0x2, stop = 0x4, interim = 0x8, closeForced = 0x10 };
}

namespace logStatus {
enum : std::uint32_t { authSuccess = 1, acctSuccess = 4, authFailure = 257, acctFailure = 260 };
}

/// Bits: what a router has logged.
namespace logEvent {
enum : std::uint32_t { authSuccess = 0x1, authFailure = 0x2, acctSuccess = 0x4, acctFailure = 0x8 };
}

/// The bit of `router::useCoa` that says that a router takes change-of-authorisation requests.
inline constexpr std::uint32_t kUsesCoa = 0x2;

namespace wirelessAlgo {
enum : std::uint32_t { none = 0, wep40 = 1, wep104 = 2, aesCcm = 3, tkip = 4 };
}

/// The names of the settings.
namespace setting {
inline constexpr std::string_view defaultLanguage = "defaultLanguage";
inline constexpr std::string_view defaultPage = "defaultPage";
inline constexpr std::string_view tableColumns = "tableCols";
inline constexpr std::string_view signupSubject = "seSubj";
inline constexpr std::string_view signupBody = "seBody";
/// "1" while the first customer's password is the one the system was started with, and the setup is not done.
inline constexpr std::string_view setupPending = "setupPending";
}  // namespace setting

}  // namespace varnel
