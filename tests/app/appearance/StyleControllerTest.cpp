/*
 * Checks that style values stored for a customer show up in its own pages, and how the editors in
 * the settings save and reset them. The helper store() writes values past the editors while
 * openEditors() leads to them, and the tests then look at the style sheet that the browser
 * receives.
 */
#include "app/appearance/StyleController.h"
#include "tests/support/app/AppTest.h"

namespace varnel::test {
namespace {

class StyleControllerTest : public AppTest {
protected:
    void store(std::uint32_t owner, std::string name, std::string value) {
        // Sent as the given owner, so that the value belongs to that customer. ASSERT works here
        // because the function returns void, and a failure leaves just this function, not the
        // test.
        ASSERT_FALSE(oz::isError(db_.send(TestService::administrator(owner), handler::styles, command::add,
                                          fields(key::nameValue::name, name, key::nameValue::value, value))));
    }

    TestBrowser openEditors() {
        TestBrowser browser = openAdminPage("Settings");
        browser.click("Style");
        return browser;
    }
};

TEST_F(StyleControllerTest, EachCustomerHasItsOwnLook) {
    auto const acme = db_.addCustomer("acme", level::full, fields(key::customer::publicId, "acme"));
    store(acme, "background", "123456");
    store(acme, "window_title", "Acme Net");

    TestBrowser visitor = visit("/user/acme");
    EXPECT_EQ(visitor.title(), "Acme Net");
    // A dollar sign left over would mean a placeholder that was not replaced.
    EXPECT_THAT(visitor.styleSheet(), AllOf(HasSubstr("#123456"), Not(HasSubstr("$"))));

    TestBrowser admin = loginAdmin("acme");
    EXPECT_THAT(admin.styleSheet(), AllOf(HasSubstr("#123456"), Not(HasSubstr("$"))));
    admin.click("Log out");
    EXPECT_THAT(admin.styleSheet(), AllOf(HasSubstr("#eaebe1"), Not(HasSubstr("#123456"))));
}

TEST_F(StyleControllerTest, AValueCannotLeaveItsPlace) {
    std::string const plain = visit("/user").styleSheet();
    for (char const* const name : {"background", "foreground", "logo", "text_logo"})
        store(kAdminId, name, "\\\");}\n*{display:none}/*'</style>$logo");

    std::string const attacked = visit("/user").styleSheet();
    // Makes sure that the values had an effect; otherwise the equal counts of quotes, braces and
    // the like would prove nothing.
    EXPECT_NE(attacked, plain);
    for (char const c : std::string_view("\"'(){};:*<\n"))
        EXPECT_EQ(std::ranges::count(attacked, c), std::ranges::count(plain, c)) << c;
}

TEST_F(StyleControllerTest, SaveStoresAndAppliesWhileResetOnlyFillsTheEditors) {
    TestBrowser browser = openEditors();
    browser.type("Main background", "abcdef");
    browser.type("Window title", "");
    browser.click("Save");
    EXPECT_EQ(browser.result(), "Style saved");
    EXPECT_EQ(browser.valueOf("Window title"), "Varnel");
    EXPECT_THAT(db_.list(handler::styles), SizeIs(6));

    browser.click("Reset");
    EXPECT_EQ(browser.valueOf("Main background"), "eaebe1");
    EXPECT_THAT(browser.styleSheet(), HasSubstr("#abcdef"));

    // The editors now hold the reset colour eaebe1, while the applied sheet has abcdef; a refused
    // save must not change that sheet.
    link_.refuse(handler::styles, command::set, "disk full");
    browser.click("Save");
    EXPECT_EQ(browser.result(), "Operation failed: disk full");
    EXPECT_THAT(browser.styleSheet(), HasSubstr("#abcdef"));
}

}  // namespace
}  // namespace varnel::test
