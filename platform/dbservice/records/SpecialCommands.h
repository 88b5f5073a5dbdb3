#pragma once

#include "platform/dbservice/Request.h"

namespace varnel::db {

class RouterCounters;
class Service;

/// The commands that single record types have besides the common ones and the logins.
class SpecialCommands {
public:
    SpecialCommands(Service& service, RouterCounters& counters);

private:
    /// Gets the record that the request names, which is within the caller's reach.
    using Action = Answer (SpecialCommands::*)(Request const& request, oz::message const& record);

    void onRecord(std::uint32_t handler, std::uint32_t command, std::uint32_t level, Action action);
    /// Closing a session answers once the router has answered too, or not within a short while.
    void onClose();

    Answer resetUser(Request const& request, oz::message const& user);
    Answer resetRouter(Request const& request, oz::message const& router);
    Answer activateProfile(Request const& request, oz::message const& user);
    Answer removeWithPurchase(Request const& request, oz::message const& userProfile);

    Service& service_;
    RouterCounters& counters_;
};

}  // namespace varnel::db
