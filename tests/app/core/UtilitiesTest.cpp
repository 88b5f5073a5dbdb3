/*
 * Checks the text helpers for durations, times and prices, and the file helpers that copy, read
 * and start programs, by comparing their results with fixed expectations.
 */
#include "app/core/util/FileTools.h"
#include "app/core/util/Prices.h"
#include "app/core/util/TimeTexts.h"
#include "platform/base/Files.h"
#include "tests/support/app/AppTest.h"

namespace varnel::test {
namespace {

class UtilitiesTest : public AppTest {};

TEST_F(UtilitiesTest, DurationsTimeStampsAndPricesRead) {
    // 90061 seconds are 86400 + 3600 + 60 + 1, hence one day and 01:01:01. A whole day leaves the
    // clock part out but keeps the space after "days". Prices count hundredths, so 150 reads as
    // 1.50.
    std::pair<std::string, char const*> const cases[] = {
        {duration2nice(90061), "1 days 01:01:01"},
        {duration2nice(86400), "1 days "},
        {duration2nice(0), ""},
        {unldur2str(0), "0s"},
        {unldur2str(kUnlimited), "Unlimited"},
        {unltstamp2str(kUnknown), "Unknown"},
        {unltstamp2str(0), "Not set"},
        {unltstamp2str(TestService::kStartTime), "01/15/2025 12:00:00"},
        {u2traffPrice(joinPriceAndUnit(150, 1)), "1.50/GiB"},
        {u2traffPrice(joinPriceAndUnit(0x40000000, 0)), "0.00/MiB"},
        {u2timePrice(joinPriceAndUnit(150, 2)), ""},
    };
    for (auto const& [text, expected] : cases)
        EXPECT_EQ(text, expected);
}

TEST_F(UtilitiesTest, DatesAreInTheTimeZoneThatTheCustomerInherits) {
    // The field is unsigned, so the negative offset is stored wrapped. acme refers to its parent's
    // zone, which turns 12:00 into 07:00 for its administrator.
    db_.set(handler::customers, kAdminId, fields(key::customer::timeZone, static_cast<std::uint32_t>(-5 * 3600)));
    db_.addCustomer("acme", level::full, fields(key::customer::timeZone, kParentTimeZone));
    loginAdmin("acme").run([] { EXPECT_EQ(date2str(TestService::kStartTime, true, false), "01/15/2025 07:00"); });
}

TEST_F(UtilitiesTest, CopyingStaysWithinTheDevicePathsAndReportsFailure) {
    EXPECT_TRUE(copyFileOrDir("/orza/lib/varnel/tmpl", "/var/pckg/copy"));
    EXPECT_EQ(getFileContents("/var/pckg/copy/signup_email.html").value(), readPage("signup_email.html").value());
    EXPECT_FALSE(copyFileOrDir("/orza/lib/varnel/missing", "/var/pckg/copy"));
    // The target is the one that worked above, so only the source can be the reason for the
    // refusal.
    EXPECT_FALSE(copyFileOrDir("/etc/passwd", "/var/pckg/copy"));
    EXPECT_FALSE(execProgram("/no/such/program", {}));
}

}  // namespace
}  // namespace varnel::test
