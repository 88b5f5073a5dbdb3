/*
 * Plays two sessions, an administrator's and a subscriber's, and reads what they print to stderr.
 * The same sessions run first with tracing on, where chosen lines must appear and the subscriber's
 * password must not, and then with tracing off, where the stream must stay empty. The trace flag
 * and stderr belong to the whole process, so the helper captures the one and puts the other back.
 */
#include "app/core/handlers/SettingHandler.h"
#include "platform/base/Trace.h"
#include "tests/support/app/AppTest.h"

namespace varnel::test {
namespace {

class TraceTest : public AppTest {
protected:
    /// What the debug stream shows of an administrator who opens the users page and saves a setting, and of a
    /// subscriber's login.
    std::string traceSessions(bool tracing) {
        bool const wasTracing = isTracing();
        setTracing(tracing);
        testing::internal::CaptureStderr();
        {
            // Both browsers live in this inner block, so they are gone before the capture is read
            // and whatever their end prints is part of the result.
            TestBrowser admin = loginAdmin();
            admin.click("Users");
            admin.run([] { EXPECT_EQ(SettingHandler::getSingleton()->saveValue("traced", "1"), ""); });
            TestBrowser ann = loginSubscriber("ann", "wonderland");
        }
        std::string traced = testing::internal::GetCapturedStderr();
        // The flag outlives the fixture, so leaving it changed would alter the output of later
        // tests.
        setTracing(wasTracing);
        return traced;
    }
};

TEST_F(TraceTest, TheDebugStreamFollowsASessionButKeepsItsSecrets) {
    db_.addUser("ann", "wonderland");
    std::string const traced = traceSessions(true);
    for (std::string_view const line : {
             "VarnelApp::init()\n",
             "VarnelApp::createAccessController()\n",
             "----------> Using the same ctrl (VcpController) for path varnel\n",
             "VcpController::processLogin(admin)\n",
             "users exist -> config exist\n",
             "Defaul page is: 2\n",
             "lng files count : 0\n",
             "UserPageModel::render()\n",
             "UserPageModel::createDataTable(true)\n",
             "VNStoreTableModel::setFiltering()\n",
             "VNStoreTableModel::setOrdering(-1, true)\n",
             "VNStoreTableModel::setRequiredFields()\n",
             "content already visible, do nothing\n",
             "no name-value-obj[traced] found, ADDING\n",
             "UserController::processLogin(ann)\n",
         }) {
        EXPECT_THAT(traced, HasSubstr(line));
    }
    EXPECT_THAT(traced, Not(HasSubstr("wonderland")));
    EXPECT_EQ(traceSessions(false), "");
}

}  // namespace
}  // namespace varnel::test
