/*
 * Registers its private methods as handlers with the service when constructed, which is all that
 * its public side does. The handlers point back to the object, so it must not go away while they
 * can be called.
 */
#pragma once

#include <functional>

#include "platform/dbservice/Request.h"
#include "platform/dbservice/records/Query.h"

namespace varnel::db {

class Editor;
class Logins;
class RouterCounters;
class Service;

/// Get, list, count, set, add and the three removals, for every record type.
class RecordCommands {
public:
    RecordCommands(Service& service, Logins& logins, RouterCounters& counters);

private:
    using Read = std::function<Answer(Query const&, Database&)>;
    using Edit = Answer (*)(Editor&, Request const&);

    void get(RecordType const& type, Request const& request);
    void list(RecordType const& type, Request const& request);
    // Takes the query and the answer by value, since both may move on to a reader.
    void read(Request const& request, Query query, Read answer);
    void edit(RecordType const& type, Request const& request, Edit answer);

    Service& service_;
    Logins& logins_;
    RouterCounters& counters_;
};

}  // namespace varnel::db
