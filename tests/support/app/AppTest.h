#pragma once

#include <gmock/gmock.h>

#include <string>
#include <string_view>

#include "app/core/servlet/VarnelServlet.h"
#include "tests/support/Printers.h"
#include "tests/support/app/ServiceLink.h"
#include "tests/support/toolkit/TestBrowser.h"

namespace varnel::test {

using testing::Contains;
using testing::Each;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::MatchesRegex;
using testing::Not;
using testing::SizeIs;
using testing::StartsWith;

constexpr std::uint32_t kHour = 3600;
constexpr std::uint32_t kDay = 24 * kHour;

/// The whole application in one process: the real servlet on the real database service, and browsers to use it with.
///
///     TEST_F(UsersPageTest, ListsTheUsers) {
///         db_.addUser("ann");
///         TestBrowser admin = loginAdmin();
///         admin.click("Users");
///         EXPECT_THAT(admin.column("Username"), ElementsAre("ann"));
///     }
///
/// `browser.run([&] { ... })` calls code directly within that browser's session. At the end all sessions are ended,
/// and the test fails if the object watch still holds anything of them.
class AppTest : public testing::Test {
public:
    /// Fills in and sends the login form, in whatever language. True when the form has gone.
    static bool logIn(TestBrowser& browser, std::string const& login, std::string const& password);

protected:
    static constexpr std::uint32_t kAdminId = TestService::kAdminId;

    enum class System {
        SetUp,  ///< "admin" has a password, which is all that it takes to be past the first-run setup.
        Fresh,
    };

    explicit AppTest(System system = System::SetUp, db::ServiceOptions options = {});
    ~AppTest() override;

    /// A new browser at that page.
    TestBrowser visit(std::string url);
    /// A new browser, logged in. Without a password it takes the one that "admin" has, or none for anybody else.
    TestBrowser loginAdmin(std::string const& login = "admin", std::string const& password = {});
    /// The same, at that page of the main menu.
    TestBrowser openAdminPage(std::string const& name, std::string const& login = "admin");
    TestBrowser loginSubscriber(std::string const& name, std::string const& password = "secret",
                                std::string const& publicId = {});

    /// Installs `name`.lng, in which every text is the English one behind `name` and a colon: "de:Users".
    void installLanguage(std::string_view name) const;

    TestService db_;
    ServiceLink link_{db_};
    VarnelServlet servlet_;

private:
    std::string adminPassword_;
    std::vector<std::string> watchedAtStart_;
};

}  // namespace varnel::test
