/*
 * Feeds texts to the input fields and checks that the value read and the verdict of isValid agree,
 * where an absent value stands for a refused text.
 */
#include <gtest/gtest.h>

#include "platform/fields/inputs/RegExpFields.h"

namespace varnel {
namespace {

using Reading = std::optional<std::uint64_t>;

template <typename Input>
void expectReadings(Input&& input, std::vector<std::pair<std::string, Reading>> const& cases) {
    // One input takes all its cases in turn, so a refused text must leave nothing behind that
    // spoils the next reading.
    for (auto const& [text, expected] : cases) {
        input.setText(text);
        EXPECT_EQ(Reading(input.getValue()), expected) << input.getClass() << ": " << text.substr(0, 40);
        EXPECT_EQ(input.isValid(), expected.has_value());
    }
}

TEST(Inputs, RefuseWhatIsMalformedOrDoesNotFitAndTakeTheEmptyTextAsZero) {
    Reading const bad;
    expectReadings(NumField(), {{"", 0}, {"+12", 12}, {"-1", bad}, {"+", bad}, {"4294967296", bad}});
    expectReadings(NumField(0, false), {{"-1", 0xffffffff}, {"2147483648", bad}});
    expectReadings(NumField(1, true, 1, 3), {{"999", 999}, {"1000", bad}});
    // A number without a unit counts as seconds, so 1h30 is 3600 + 30; 9999w would be 6047395200
    // seconds, more than 32 bits hold.
    expectReadings(DurationRegExpField(),
                   {{"", 0}, {"1h30", 3630}, {"1 h", bad}, {"9999w", bad}, {std::string(5000, '9') + 'x', bad}});
    expectReadings(ByteRegExpField(), {{"1G 512m", 0x60000000}, {"1.5G", bad}, {"99999999T", bad}});
    // Amounts are read in hundredths: 12,5 gives 1250, and 42949672.96 gives 2^32, one more than
    // fits.
    expectReadings(MoneyRegExpField(), {{"12,5", 1250}, {"1.234", bad}, {"42949672.96", bad}});
    expectReadings(IPRegExpField(), {{"", 0}, {"10.0.0.1", 0x0a000001}, {"10.0.0.256", bad}, {"10.0.1", bad}});
}

}  // namespace
}  // namespace varnel
