/*
 * Tests the services behind a URL: who may call them, and how files come in and go out. An upload
 * takes two steps: the field announces a name and a size, and if they are accepted it offers a URL
 * to which the bytes are then posted. A temporary directory stands in for the package directory,
 * so the tests can look at the files that result. Sessions come from the browsers, and a second
 * TestBrowser plays somebody else.
 */
#include <filesystem>

#include "platform/base/Files.h"
#include "platform/toolkit/services/FileServices.h"
#include "platform/toolkit/widgets/UploadField.h"
#include "tests/platform/toolkit/ToolkitFixture.h"
#include "tests/support/Assets.h"
#include "tests/support/TempDir.h"

namespace varnel::test {
namespace {

using testing::HasSubstr;

/// Answers whether it is called within a session.
class ProbeService : public Service {
public:
    explicit ProbeService(std::string id) : id_(std::move(id)) {}

    std::string_view getID() const override { return id_; }
    void service(Connection& connection) override {
        connection.getResponse().body = Application::getActive() ? "session" : "none";
    }

private:
    std::string id_;
};

class Services : public ToolkitFixture {
protected:
    Services() {
        useAssets(packages_.path());
        ServiceRegistry& registry = ServiceRegistry::getInstance();
        registry.registerService(makeRef<FileUploadService>());
        registry.registerService(makeRef<FileDownloadService>());
        registry.registerService(makeRef<ProbeService>("external"));
        registry.registerService(makeRef<ProbeService>("internal"));
    }

    /// Announces a file, and gives the URL for its bytes; empty when it is refused.
    std::string announce(std::string const& name, std::uint64_t size) {
        // The name comes last in the event, after the size, so a colon within it does not shift
        // the other parts.
        browser_.sendEvents(field_->getElementId() + ':' + std::to_string(size) + ':' + name);
        return browser_.page().findId(field_->getElementId())->get("data-upload");
    }

    // Counts whatever lies in the directory, so a half-written file left under another name would
    // be noticed too.
    auto fileCount() const { return std::distance(std::filesystem::directory_iterator(packages_.path()), {}); }

    // Declared before the field and thus destroyed after it.
    TempDir packages_;
    Reference<UploadField> field_ = show<UploadField>(std::string(kPackageDir), R"(\.tar$)");
};

TEST_F(Services, OnlyAnExternalOneIsServedWithoutASessionAndItNeverHasOne) {
    TestBrowser stranger(servlet_, context_);
    EXPECT_EQ(stranger.get("/varnel?serviceId=internal").status, httpStatus::forbidden);
    EXPECT_EQ(stranger.post("/varnel?serviceId=external", "").body, "none");
    // This browser has a session, yet the external service must not see it.
    EXPECT_EQ(browser_.get("/varnel?serviceId=external").body, "none");
    EXPECT_EQ(browser_.get("/varnel?serviceId=unknown").status, httpStatus::notFound);

    Response const served = browser_.get("/varnel?serviceId=internal");
    EXPECT_EQ(served.body, "session");
    EXPECT_EQ(served.headers.get("Cache-Control"), "no-store");
    EXPECT_THAT(served.headers.get("Content-Security-Policy"), HasSubstr("default-src 'none'"));
}

TEST_F(Services, AnUploadedFileCanBeOfferedForDownload) {
    std::string const download = "/varnel?serviceId=QEL.Download";
    // Nothing has been offered for download yet, so the service has no file to give.
    EXPECT_EQ(browser_.get(download).status, httpStatus::notFound);

    browser_.upload("a:b.tar", "contents");
    EXPECT_TRUE(field_->getUploadData()->done);
    EXPECT_EQ(getFileContents("/var/pckg/a:b.tar"), "contents");

    browser_.application()->setDownloadFile("/var/pckg/a:b.tar");
    Response const response = browser_.get(download);
    EXPECT_EQ(response.file, "/var/pckg/a:b.tar");
    // The colon is allowed in the stored file but replaced in the name suggested to the browser.
    EXPECT_THAT(response.headers.get("Content-Disposition"), HasSubstr("\"a_b.tar\""));
}

TEST_F(Services, ARefusedUploadIsAnActionThatEndsInAnError) {
    packages_.write("taken.tar", "old");
    field_->onAction([&] { ++clicks_; });
    // In turn: a path that leads out of the directory, an absolute path, a hidden file, an ending
    // the pattern does not match, a name already in use and a size that cannot fit.
    std::pair<char const*, std::uint64_t> const files[] = {{"../out.tar", 1},  {"/tmp/out.tar", 1},
                                                           {".hidden.tar", 1}, {"a.exe", 1},
                                                           {"taken.tar", 1},   {"huge.tar", UINT64_MAX}};
    for (auto const& [name, size] : files) {
        EXPECT_EQ(announce(name, size), "") << name;
        EXPECT_TRUE(field_->getUploadData()->done && !field_->getUploadData()->error.empty()) << name;
    }
    // Each refusal fires the action once, so a listener has to look at the error before it uses
    // the file.
    EXPECT_EQ(clicks_, std::ssize(files));
}

TEST_F(Services, OnlyTheAnnouncedBytesFromTheSameSessionBecomeAFile) {
    // Eight bytes and one byte against the four announced. Each try announces anew, because a URL
    // serves for one upload only.
    for (char const* body : {"too long", "x"})
        EXPECT_EQ(browser_.post(announce("a.tar", 4), body).status, httpStatus::badRequest) << body;

    std::string const url = announce("a.tar", 4);
    TestBrowser other(servlet_, context_);
    other.open("/varnel");
    // The URL is bound to the session that announced it. This try must not use it up either, as
    // the owner still uploads with it below.
    EXPECT_EQ(other.post(url, "1234").status, httpStatus::forbidden);

    auto sink = servlet_.openBodySink(context_, browser_.makeRequest("POST", url));
    sink->write("12");
    // The bytes are counted as they come, but the file gets its name only when all four are there.
    EXPECT_EQ(field_->getUploadData()->received, 2);
    EXPECT_FALSE(fileExists("/var/pckg/a.tar"));
    // Dropping the sink before the end is what a broken connection looks like. The upload fails,
    // its URL is spent and no partial file remains.
    sink.reset();
    EXPECT_NE(field_->getUploadData()->error, "");
    EXPECT_EQ(browser_.post(url, "1234").status, httpStatus::forbidden);
    EXPECT_EQ(fileCount(), 0);

    std::string const overtaken = announce("a.tar", 4);
    // The name was free when announced and is taken by the time the bytes arrive, so it must be
    // checked again at the end; the file that came first stays as it is.
    packages_.write("a.tar", "first");
    EXPECT_EQ(browser_.post(overtaken, "1234").status, httpStatus::badRequest);
    EXPECT_EQ(getFileContents("/var/pckg/a.tar"), "first");
    EXPECT_EQ(fileCount(), 1);
}

}  // namespace
}  // namespace varnel::test
