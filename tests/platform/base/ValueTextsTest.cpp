/*
 * Tests the readers and writers of typed values with fixed examples, many of them at the edge of
 * what fits. The readers return an optional, and `expectReadings` runs a table of texts against
 * one reader, where `refused` stands for no value. Dates, addresses and rate limits have tests of
 * their own.
 */
#include <gtest/gtest.h>

#include "platform/base/Dates.h"
#include "platform/base/IPAddr.h"
#include "platform/base/RateLimit.h"
#include "platform/base/ValueTexts.h"

namespace varnel {
namespace {

using Reading = std::pair<std::string, std::optional<std::uint64_t>>;
constexpr auto refused = std::nullopt;

void expectReadings(auto read, std::initializer_list<Reading> readings) {
    // Readers of narrower numbers are widened here, so that one table type serves them all.
    for (auto const& [text, value] : readings)
        EXPECT_EQ(std::optional<std::uint64_t>(read(text)), value) << '"' << text << '"';
}

TEST(ValueTexts, ReadsWhatFitsAndRefusesTheRest) {
    expectReadings(str2u, {{"+12", 12},
                           {"4294967295", 0xffffffff},
                           {"4294967296", refused},
                           {"-1", refused},
                           {"", refused},
                           {"1x", refused}});
    // Amounts are in hundredths, so "12,5" is 1250. "42949672.96" would be 4294967296, one more
    // than 32 bits hold.
    expectReadings(money2u, {{"12.50", 1250},
                             {"12,5", 1250},
                             {".07", 7},
                             {"3", 300},
                             {"", 0},
                             {"1.234", refused},
                             {"42949672.96", refused},
                             {"-1", refused}});
    // The first is 604800 + 2 * 86400 + 3 * 3600 + 4 * 60 + 5 = 788645. A number without a unit
    // means seconds, so "1H30" is 3630. 7102 weeks are 4295289600 seconds, too many for 32 bits,
    // while 7101 would fit.
    expectReadings(str2seconds, {{"1w2d3h4m5s", 788645},
                                 {"90", 90},
                                 {"1H30", 3630},
                                 {"", 0},
                                 {"7102w", refused},
                                 {"h", refused},
                                 {"1x", refused},
                                 {std::string(5000, '9'), refused}});
    // "24:00" is midnight and gives 0, but nothing later in that hour is accepted.
    expectReadings(str2time, {{"8", 28800},
                              {"8:30", 30600},
                              {"23:59:59", 86399},
                              {"24:00", 0},
                              {"24:01", refused},
                              {"8:60", refused},
                              {"1:2:3:4", refused}});
    // "8388608T" is 2^23 * 2^40 = 2^63, refused although an unsigned 64-bit number could hold it.
    expectReadings(str2bytes,
                   {{"1G512M", 1610612736}, {" 2 k 3b ", 2051}, {"", 0}, {"8388608T", refused}, {"1.5G", refused}});
}

TEST(ValueTexts, WritesValuesAsPeopleReadThem) {
    EXPECT_EQ(u2money(5), "0.05");
    EXPECT_EQ(duration2str(0), "0s");
    EXPECT_EQ(duration2str(788645), "1w2d3h4m5s");
    // Hours do not wrap at 24: 90061 = 25 * 3600 + 61.
    EXPECT_EQ(time2str(90061), "25:01:01");
    EXPECT_EQ(bytes2str(1023), "1023 B");
    // One byte less than a MiB would round to 1024.0 KiB, so the next unit is used.
    EXPECT_EQ(bytes2str(1048575), "1.0 MiB");
    EXPECT_EQ(bytes2str(1610612736), "1.5 GiB");
    EXPECT_EQ(bytes2detailstr(1610612736 + 7), "1G512M7");
}

TEST(Dates, ReadAndShowDaysInATimeZone) {
    constexpr auto kFormat = "%m/%d/%Y";
    // The offset is added to UTC to get local time, so midnight at +3600 comes an hour before
    // midnight in UTC. At -1800 the same moment is 22:30 on the day before.
    EXPECT_EQ(str2date("03/07/2010", true, kFormat, 3600), 1267916400);
    EXPECT_EQ(str2date("03/07/2010", false, kFormat, 3600), 1267916400 + 86399);
    EXPECT_EQ(date2str(1267916400, kFormat, 3600, true, true), "03/07/2010 00:00:00");
    EXPECT_EQ(date2str(1267916400, kFormat, -1800, true, false), "03/06/2010 22:30");
    for (auto const* text : {"02/30/2010", "13/01/2010", "03/07/2010x", "03/07/10", "soon", ""})
        EXPECT_EQ(str2date(text, true, kFormat, 0), refused) << text;
}

TEST(IPAddr, ReadsOnlyDottedQuads) {
    // The first number takes the highest byte.
    EXPECT_EQ(IPAddr::fromStr("10.0.0.255"), IPAddr{0x0a0000ff});
    EXPECT_EQ(Endpoint::fromStr("127.0.0.1:8080")->toString(), "127.0.0.1:8080");
    for (auto const* text : {"", "10.0.0", "10.0.0.256", "10..0.1", "1.2.3.4.5", "a.b.c.d", "+1.2.3.4"})
        EXPECT_FALSE(IPAddr::fromStr(text)) << text;
    EXPECT_FALSE(Endpoint::fromStr("127.0.0.1:65536"));
}

TEST(RateLimit, KeepsItsTextAndMergesToTheStricter) {
    constexpr auto kFull = "1M/4M burst=2M/8M threshold=512k/2M time=8s/1m30s min=256k/0 priority=3";
    RateLimit limit(kFull);
    EXPECT_EQ(limit.toString(), kFull);
    // The text gives upload before download, so the second number is the one shown as "down".
    EXPECT_EQ(limit.getUserFriendly(" down", " up", ", "), "4 Mbit/s down, 1 Mbit/s up");

    // A 0 sets no limit: 1M stays against 0, and the minimum of 0 becomes 1M. Otherwise the
    // smaller rate wins, 2M over 4M and 256k over 1M. What the other text leaves out stays.
    limit.merge("0/2M min=1M/1M priority=5");
    EXPECT_EQ(limit.toString(), "1M/2M burst=2M/8M threshold=512k/2M time=8s/1m30s min=256k/1M priority=5");
    EXPECT_EQ(RateLimit("nonsense / =").toString(), "");
}

}  // namespace
}  // namespace varnel
