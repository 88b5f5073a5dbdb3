#pragma once

#include <chrono>
#include <string_view>

namespace varnel {

/// What the keeper of the sessions decides about one session's logins. Each call is about the browser's address in the
/// request being served.
class LoginGate {
public:
    virtual ~LoginGate() = default;

    /// How long the address must wait before it may try the account; zero when it may try now.
    virtual std::chrono::seconds loginWait(std::string_view account) = 0;
    virtual void loginFailed(std::string_view account) = 0;
    /// Makes the session the account's, making room among that account's and that address's own sessions. False when
    /// every logged-in session that may exist is taken by others.
    virtual bool admit(std::string_view account) = 0;
};

}  // namespace varnel
