/*
 * Checks administrator and subscriber logins through the customers handler of a TestService. Each
 * test starts a service of its own, adds accounts and compares replies: a good login names the
 * account and its permission bits. A wrong name and a wrong password get one common text, so the
 * reply does not tell which it was.
 */
#include "tests/support/service/Holds.h"

namespace varnel::test {
namespace {

// The caller is empty, as nobody is logged in yet. The whole reply is returned so that tests can
// look at its keys or its error.
oz::message logIn(TestService& service, std::string name, std::string password) {
    return service.send({}, handler::customers, command::adminLogin,
                        fields(key::login::name, name, key::login::password, password));
}

TEST(Logins, AnAdministratorGetsTheBitsOfItsLevel) {
    TestService service({.initialPassword = "first"});
    EXPECT_THAT(logIn(service, "admin", "first"),
                holds(key::customerId, TestService::kAdminId, key::permissions, 0x42));
    // These customers are added without a password, so the empty one lets them in.
    for (auto const& [customerLevel, bits] :
         {std::pair{level::full, 0x240U}, {level::readWrite, 0xc0U}, {level::readOnly, 0x1040U}}) {
        std::string const name = std::to_string(customerLevel);
        std::uint32_t const id = service.addCustomer(name, customerLevel);
        EXPECT_THAT(logIn(service, name, ""), holds(key::customerId, id, key::permissions, bits));
        // The same name and password worked just before, so the refusal comes from the flag.
        service.set(handler::customers, id, fields(key::disabled, true));
        EXPECT_TRUE(oz::isError(logIn(service, name, "")));
    }

    service.addCustomer("open");
    for (auto const& [name, password] :
         {std::pair{"admin", "second"}, {"admin", ""}, {"open", "any"}, {"nobody", "first"}, {"nobody", ""}})
        EXPECT_EQ(oz::getError(logIn(service, name, password)), "wrong name or password") << name << ' ' << password;
}

TEST(Logins, ASessionOutlivesAChangeOfItsLogin) {
    TestService service;
    service.set(handler::customers, TestService::kAdminId, fields(key::customer::login, "root"));
    // The caller still gives the old login and must be served; a name that was never a login must
    // not be.
    EXPECT_FALSE(oz::isError(service.send(fields(key::adminLogin, "admin"), handler::users, command::list)));
    EXPECT_TRUE(oz::isError(service.send(fields(key::adminLogin, "nobody"), handler::users, command::list)));
}

TEST(Logins, ASubscriberLogsInUnderItsOwnerOrAbove) {
    TestService service;
    std::uint32_t const reseller = service.addCustomer("reseller", level::full, fields(key::customer::publicId, "r"));
    std::uint32_t const agent =
        service.addCustomer("agent", level::full, fields(key::customer::publicId, "a", key::owner, reseller));
    service.addCustomer("sibling", level::full, fields(key::customer::publicId, "s"));
    std::uint32_t const user = service.addUser("ann", "secret", fields(key::owner, agent));
    auto const logInAt = [&](std::string publicId, std::string name, std::string password) {
        return service.send(
            {}, handler::customers, command::subscriberLogin,
            fields(key::customer::publicId, publicId, key::user::name, name, key::user::password, password));
    };

    // The agent itself, the reseller above it and an empty public id lead to the same user, and
    // the reply names the agent each time.
    for (char const* const publicId : {"a", "r", ""})
        EXPECT_THAT(logInAt(publicId, "ann", "secret"),
                    holds(key::owner, agent, key::userId, user, key::permissions, 0x40));
    for (auto const& reply : {logInAt("s", "ann", "secret"), logInAt("a", "ann", ""), logInAt("a", "bob", "secret")})
        EXPECT_EQ(oz::getError(reply), "wrong name or password");
    service.set(handler::users, user, fields(key::disabled, true));
    EXPECT_TRUE(oz::isError(logInAt("a", "ann", "secret")));

    auto const find = [&](std::string publicId) {
        return service.send({}, handler::customers, command::customerByPublicId,
                            fields(key::customer::publicId, publicId));
    };
    EXPECT_THAT(find("r"), holds(key::id, reseller));
    // An empty public id is good for a subscriber's login but finds no customer.
    EXPECT_TRUE(oz::isError(find("")));
}

}  // namespace
}  // namespace varnel::test
