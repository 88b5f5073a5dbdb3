/*
 * Runs the application's servlet against a database service within the test and logs browsers in
 * through the real login form. The constructor sets up the files and, unless a fresh system is
 * wanted, the admin's password. The destructor ends the sessions and compares the watched objects
 * with those noted at the start, so a leaked object fails the test that caused it.
 */
#include "tests/support/app/AppTest.h"

#include <fmt/core.h>

#include <fstream>

#include "app/texts/I18N.h"
#include "platform/base/ObjWatch.h"
#include "tests/support/Assets.h"

namespace varnel::test {
namespace {

// The keys stand in the order of Texts.def, so that a text's number is its index here.
constexpr std::string_view kKeys[] = {
#define VARNEL_TEXT(id, name, key) key,
#include "app/texts/Texts.def"
#undef VARNEL_TEXT
};

}  // namespace

AppTest::AppTest(System system, db::ServiceOptions options)
    : db_(std::move(options)), watchedAtStart_(getPellam().names()) {
    // Needs db_ to exist, as its package directory becomes a file root.
    useAssets(db_.packageDir());
    if (system == System::SetUp) {
        adminPassword_ = "admin-secret";
        db_.set(handler::customers, kAdminId, fields(key::customer::password, adminPassword_));
    }
}

AppTest::~AppTest() {
    // Sessions have to end before the comparison, or their live objects would count as leaks.
    servlet_.onShutdown(link_);
    EXPECT_EQ(getPellam().names(), watchedAtStart_) << "objects have outlived their sessions";
}

TestBrowser AppTest::visit(std::string url) {
    TestBrowser browser(servlet_, link_);
    browser.open(std::move(url));
    return browser;
}

TestBrowser AppTest::loginAdmin(std::string const& login, std::string const& password) {
    TestBrowser browser = visit("/varnel");
    // The stored password stands in just for "admin" with none given; any other login is tried
    // with an empty one.
    EXPECT_TRUE(logIn(browser, login, password.empty() && login == "admin" ? adminPassword_ : password))
        << browser.text();
    return browser;
}

TestBrowser AppTest::openAdminPage(std::string const& name, std::string const& login) {
    TestBrowser browser = loginAdmin(login);
    browser.click(name);
    return browser;
}

TestBrowser AppTest::loginSubscriber(std::string const& name, std::string const& password,
                                     std::string const& publicId) {
    TestBrowser browser = visit(publicId.empty() ? "/user" : "/user/" + publicId);
    EXPECT_TRUE(logIn(browser, name, password)) << browser.text();
    return browser;
}

bool AppTest::logIn(TestBrowser& browser, std::string const& login, std::string const& password) {
    browser.type(byClass("LoginInput").nth(0), login);
    browser.type(byClass("LoginInput").nth(1), password);
    browser.click(byClass("LoginButton"));
    // Success is judged by the login form's absence, so this holds in any language.
    return !browser.has(byClass("LoginForm"));
}

void AppTest::installLanguage(std::string_view name) const {
    std::ofstream file(fmt::format("{}/{}.lng", db_.packageDir(), name));
    file << "X-Poedit-Language: " << name << '\n';
    I18N const english;
    // Each entry maps a text's key to its prefixed English wording: with the name "de", "Users"
    // becomes "de:Users".
    for (std::uint32_t id = 0; id < kTextCount; ++id)
        file << fmt::format("msgid \"{}\"\nmsgstr \"{}:{}\"\n", kKeys[id], name, english.getWordById(Text{id}));
}

}  // namespace varnel::test
