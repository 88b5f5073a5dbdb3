// The texts that people type. Whatever a reader accepts must come back the same from its writer.

#include "platform/base/Dates.h"
#include "platform/base/Encoding.h"
#include "platform/base/IPAddr.h"
#include "platform/base/RateLimit.h"
#include "platform/base/ValueTexts.h"
#include "tests/fuzz/Target.h"

namespace varnel::test {
namespace {

// A text that the reader refuses passes. Values are compared, not texts, since one value has many
// spellings: `money2u` takes "12,5" for 1250, and what `u2money` writes for 1250 need only be read
// as 1250 again.
void expectRoundTrip(std::string_view text, auto read, auto write) {
    if (auto const value = read(text)) {
        EXPECT_TRUE(read(write(*value)) == value) << "written as " << write(*value);
    }
}

void checkDate(std::string_view text, bool firstSecond, std::int32_t offset) {
    constexpr char const* kFormat = "%m/%d/%Y";
    // The writer leaves out the time of day, so reading must add the same end of the day again,
    // the first or the last second.
    expectRoundTrip(
        text, [=](std::string_view date) { return str2date(date, firstSecond, kFormat, offset); },
        [=](std::int64_t time) { return date2str(time, kFormat, offset, false, false); });
}

}  // namespace

void fuzz(std::string_view text) {
    constexpr std::int32_t kHalfDay = 12 * 3600;
    expectRoundTrip(text, str2u, u2str);
    expectRoundTrip(text, str2u64, u2str);
    expectRoundTrip(text, str2i, [](std::int32_t number) { return std::to_string(number); });
    expectRoundTrip(text, money2u, u2money);
    expectRoundTrip(text, str2seconds, duration2str);
    expectRoundTrip(text, str2time, time2str);
    expectRoundTrip(text, str2bytes, bytes2detailstr);
    expectRoundTrip(text, fromHex, toHex);
    expectRoundTrip(text, IPAddr::fromStr, [](IPAddr address) { return address.toString(); });
    // Half a day to either side of UTC puts the local midnight on both sides of the UTC one.
    checkDate(text, true, kHalfDay);
    checkDate(text, false, -kHalfDay);

    // Any text makes a rate limit, so there is no refusal to allow for here.
    RateLimit const rate(text);
    EXPECT_TRUE(RateLimit(rate.toString()) == rate) << "written as " << rate.toString();
    // The results of these calls are dropped; they only have to return for any input.
    rate.toString(true);
    bytes2str(str2u64(text).value_or(0));
    Endpoint::fromStr(text);

    parseForm(text);
    EXPECT_EQ(urlDecode(urlEncode(text)), text);
    EXPECT_EQ(escapeHtml(text).find_first_of("<>\""), std::string::npos);
}

}  // namespace varnel::test
