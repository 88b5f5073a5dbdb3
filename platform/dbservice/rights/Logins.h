#pragma once

#include <functional>

#include "platform/dbservice/Request.h"
#include "platform/dbservice/Worker.h"

namespace varnel::db {

class Service;

/// The two logins. Administrators' passwords are hashed on a thread of their own, one at a time, which bounds the
/// memory that a flood of attempts can take.
class Logins {
public:
    explicit Logins(Service& service);

    /// Goes on with a request to store a customer, once any new password in it has been replaced by its hash.
    void withPasswordHashed(Request const& request, std::function<void(Request const&)> proceed);

private:
    void logInAdministrator(Request const& request);
    Answer admit(std::uint32_t customerId);
    Answer logInSubscriber(Request const& request);

    Service& service_;
    Worker hasher_;
};

}  // namespace varnel::db
