/*
 * Gives each test a fresh service, a router known to it and one user, with calls that log the user
 * on, report accounting and read back what the service recorded. Requests are attribute text for
 * radclient, sent through TestRouter, or a finished packet that is built here for the test's own
 * socket. Checks read the service's records through its handlers or, where timing matters, from
 * inside its thread.
 */
#pragma once

#include <gmock/gmock.h>

#include <chrono>

#include "platform/dbservice/Digest.h"
#include "platform/dbservice/Service.h"
#include "tests/platform/dbservice/radius/TestRouter.h"
#include "tests/support/service/Holds.h"

namespace varnel::test {

/// A router that takes change-of-authorisation requests, and the user "ann" with a profile that has no limits yet.
class RadiusFixture : public testing::Test {
protected:
    static constexpr std::uint32_t kHour = 3600;

    std::string logOn(std::string const& more = "") {
        return router.authorize("User-Name=ann,User-Password=secret," + more);
    }

    void report(std::string const& status, std::string const& session, std::string const& more = "") {
        router.account("User-Name=ann,Acct-Status-Type=" + status + ",Acct-Session-Id=" + session + ',' + more);
    }

    /// Why the latest request was refused.
    std::string refusalOf(std::string const& answer) {
        // Must follow the logon directly: the reason is taken from the last listed log entry,
        // whichever request wrote it.
        EXPECT_THAT(answer, testing::StartsWith("Access-Reject"));
        auto const entries = service.list(handler::logs);
        return entries.empty() ? "" : entries.back().get(key::log::description);
    }

    /// By CHAP with a wrong password, from the test's own socket.
    static std::string refusedLogon(std::uint8_t identifier, std::uint32_t nasPort) {
        constexpr std::size_t kSignature = 16;
        std::string request = db::radius::PacketWriter(db::radius::Code::AccessRequest, identifier)
                                  .add(db::radius::Attribute::UserName, "ann")
                                  .add(db::radius::Attribute::ChapChallenge, db::md5(std::to_string(nasPort)))
                                  .add(db::radius::Attribute::ChapPassword, '1' + db::md5("wrong"))
                                  .add(db::radius::Attribute::NasPort, nasPort)
                                  .add(db::radius::Attribute::MessageAuthenticator, std::string(kSignature, '\0'))
                                  .signAsRequest(TestRouter::kSecret);
        // The HMAC covers the packet while its last 16 bytes are still zero and then takes their
        // place, so MessageAuthenticator has to stay the last attribute added.
        return request.replace(request.size() - kSignature, kSignature, db::hmacMd5(TestRouter::kSecret, request));
    }

    /// Holds the service's thread from the moment that a row is in `table` of `store`, and takes the answer that comes
    /// meanwhile. Whether the row came.
    bool isAnsweredWhileHeld(db::Store& (db::Service::*store)(), char const* table, db::radius::Code answer) {
        auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        bool wasHeld = false;
        while (!wasHeld && std::chrono::steady_clock::now() < deadline) {
            // Count and wait share one call into the service's thread, so nothing else runs there
            // between seeing the row and taking the answer. With no row the call ends, and the
            // thread can go on to write one.
            service.inside([&](db::Service& inside) {
                int rows = 0;
                (inside.*store)().database().query(std::string("SELECT count(*) FROM ") + table).next(rows);
                wasHeld = rows > 0;
                if (wasHeld) {
                    EXPECT_EQ(db::radius::Packet::parse(router.receive())->code(), answer);
                }
            });
        }
        return wasHeld;
    }

    std::uint32_t counter(oz::u32_id which) { return service.get(handler::routers, routerId).get(which); }
    std::size_t openSessions() { return service.list(handler::sessions, fields(key::session::active, true)).size(); }

    // The order of declaration matters: the router's port must be bound before coaFields() puts it
    // into the record, and giveProfile() needs both ids.
    TestService service;
    TestRouter router{service};
    std::uint32_t const routerId = service.addRouter(TestRouter::kSecret, router.coaFields());
    std::uint32_t const user = service.addUser("ann");
    std::uint32_t const profile = service.addProfile("basic");
    std::uint32_t const held = service.giveProfile(user, profile);
};

}  // namespace varnel::test
