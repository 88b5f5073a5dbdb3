#pragma once

#include <chrono>
#include <cstddef>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/toolkit/session/TaskQueue.h"

namespace varnel {

/// Failures counted by key, and how long the next attempt must wait. Past the free failures each one doubles the wait,
/// up to the longest; a key without a failure for `forgetAfter` starts afresh. It holds at most `capacity` keys and,
/// when full, forgets the one that has been quiet longest.
class FailureBackoff {
public:
    struct Rules {
        unsigned freeFailures;
        std::chrono::seconds firstWait;
        std::chrono::seconds longestWait;
        std::chrono::seconds forgetAfter;
        std::size_t capacity;
    };

    explicit FailureBackoff(Rules const& rules) : rules_(rules) {}

    /// Zero when the key may be tried now.
    std::chrono::seconds waitFor(std::string const& key, SessionTime now) const;
    void fail(std::string const& key, SessionTime now);
    void forget(std::string const& key);

private:
    struct Entry {
        unsigned failures = 0;
        SessionTime last;
        std::list<std::string>::iterator age;
    };

    Rules rules_;
    std::unordered_map<std::string, Entry> entries_;
    /// The keys, the latest failure first.
    std::list<std::string> byAge_;
};

/// Throttles failed logins by the address they come from, and by the account and address together. An attacker who
/// guesses from one address thus delays nobody who logs in from another, the account's owner included; the per-address
/// rule catches one that tries many accounts. A throttled attempt must be refused before its password is checked.
class LoginThrottle {
public:
    /// How long the address must wait before it tries the account; zero when it may try now.
    std::chrono::seconds waitBefore(std::string_view address, std::string_view account, SessionTime now) const;
    void noteFailure(std::string_view address, std::string_view account, SessionTime now);
    /// The account's failures from that address are forgotten; those of the address stay, so that an attacker cannot
    /// wipe them with a login of its own.
    void noteSuccess(std::string_view address, std::string_view account);

private:
    static std::string accountKey(std::string_view address, std::string_view account);

    FailureBackoff byAddress_{{.freeFailures = 10,
                               .firstWait = std::chrono::seconds(1),
                               .longestWait = std::chrono::minutes(10),
                               .forgetAfter = std::chrono::minutes(30),
                               .capacity = 1 << 16}};
    FailureBackoff byAccount_{{.freeFailures = 5,
                               .firstWait = std::chrono::seconds(1),
                               .longestWait = std::chrono::minutes(10),
                               .forgetAfter = std::chrono::minutes(30),
                               .capacity = 1 << 16}};
};

}  // namespace varnel
