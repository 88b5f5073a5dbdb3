/*
 * Checks how fields turn stored values into words, how typed text becomes a search request, and
 * what the special editors accept and give back. textOf and search both look a field up by key.id
 * in the table of a fresh record, then let that field do the work, so no service takes part. The
 * editor tests skip records and drive the input components directly. The expected words come from
 * I18N, so the fixture sets up the assets before a test body runs.
 */
#include <gmock/gmock.h>

#include "app/core/store/VarnelTableFilter.h"
#include "app/records/accounts/Customer.h"
#include "app/records/accounts/User.h"
#include "app/records/billing/Payment.h"
#include "app/records/fields/FieldTable.h"
#include "app/records/network/Router.h"
#include "app/records/network/Session.h"
#include "app/records/profiles/Limitation.h"
#include "platform/base/QelValues.h"
#include "tests/app/records/RecordFrom.h"
#include "tests/support/Assets.h"
#include "tests/support/Printers.h"

namespace varnel::test {
namespace {

using testing::ElementsAre;

class FieldTypes : public testing::Test {
protected:
    FieldTypes() { useAssets(); }

    template <typename Record, typename Key>
    static std::string textOf(Key key, typename Key::value_type value) {
        // The field holds no value of its own: it comes from the record's table and is handed the
        // record to read from. The value thus passes through the record's own decoding before it
        // is worded.
        auto const record = recordFrom<Record>(oz::message().insert(key, value));
        return record->getFields()->getField(key.id)->getStringValue(*record);
    }

    /// What a search for the typed text adds to a request; nothing when the text is refused.
    template <typename Record, typename Key>
    static oz::message search(Key key, std::string text, std::size_t matcher, bool negate) {
        Record record;
        KorField& field = *record.getFields()->getField(key.id);
        // The field builds its own input, so this helper suits just those keys whose field creates
        // a TextField.
        auto const input = refCast<TextField>(field.createComponent(nullptr));
        input->setText(std::move(text));
        VarnelTableFilter filter;
        // The matcher is a position in the field's own list, so the same number can mean different
        // comparisons for different fields. A position past the end throws at at().
        field.addSearchTo(filter, *input, *field.getMatchers().at(matcher), negate, record);
        oz::message request;
        filter.applyTo(request);
        return request;
    }

    // The value to compare and its operator travel in two separate lists, here with one entry in
    // both.
    static oz::message condition(oz::message const& value, std::uint32_t comparison) {
        return oz::message().insert(key::conditions, {value}).insert(key::operators, {comparison});
    }
};

TEST_F(FieldTypes, WordValuesAndTheirSpecialCases) {
    auto const text = [](Text id) { return I18N::getText(id); };
    // Zero has no common wording: it reads as "0s" for time left, as not set for an end date and
    // as unlimited for a limit. Dates put the month first, so 86400 + 61 seconds is 01/02/1970
    // 00:01:01. A time zone is a signed offset kept in an unsigned number: -34200 seconds is nine
    // and a half hours back, "-09:30". A session status is a set of bits, and 0x15 yields two
    // words.
    std::pair<std::string, std::string> const cases[] = {
        {textOf<User>(key::user::timeLeft, kUnknown), text(Text::Unknown)},
        {textOf<User>(key::user::timeLeft, 0), "0s"},
        {textOf<User>(key::user::tillTime, 0), text(Text::NotSet)},
        {textOf<User>(key::user::tillTime, kUnlimited), text(Text::Unlimited)},
        {textOf<User>(key::user::uptimeLimit, 0), text(Text::Unlimited)},
        {textOf<User>(key::user::uptimeUsed, 0), "0s"},
        {textOf<User>(key::user::transferLimit, 0), text(Text::Unlimited)},
        {textOf<User>(key::user::sharedUsers, kAnySharedUsers), text(Text::Unlimited)},
        {textOf<User>(key::user::sharedUsers, 25), "25"},
        {textOf<Payment>(key::payment::end, 0), text(Text::Waiting)},
        {textOf<Payment>(key::payment::end, 86400 + 61), "01/02/1970 00:01:01"},
        {textOf<Payment>(key::payment::status, paymentStatus::declined), text(Text::Declined)},
        {textOf<Session>(key::session::status, 0x15), text(Text::Stop) + ", " + text(Text::Close)},
        {textOf<Router>(key::router::secret, "hunter2"), std::string(kSecretMask)},
        {textOf<Router>(key::router::timeZone, kParentTimeZone), text(Text::ParentTimeZone)},
        {textOf<Router>(key::router::timeZone, static_cast<std::uint32_t>(-34200)), "-09:30"},
        {textOf<Router>(key::router::timeZone, static_cast<std::uint32_t>(-43200)), "-12:00"},
        {textOf<Router>(key::router::timeZone, 0), "+00:00"},
        {textOf<Router>(key::router::timeZone, 45900), "+12:45"},
    };
    for (auto const& [shown, expected] : cases)
        EXPECT_EQ(shown, expected);
}

TEST_F(FieldTypes, SearchByWhatIsTyped) {
    // The typed text is wrapped in % on both sides, so it may match anywhere within the address.
    EXPECT_EQ(search<User>(key::user::email, "@example", 0, false),
              condition(oz::message().insert(key::user::email, "%@example%"), op::pattern));
    // The suffix k counts 1024. Negating matcher 1 changes the operator, here to at most, and
    // leaves the value alone.
    EXPECT_EQ(search<Session>(key::session::download, "1k", 1, true),
              condition(oz::message().insert(key::session::download, 1024), op::atMost));
    // A time was typed, so the value is that exact moment: one day plus 5400 seconds for 1:30.
    EXPECT_EQ(search<Session>(key::session::fromTime, "01/02/1970 1:30", 2, false),
              condition(oz::message().insert(key::session::fromTime, 86400 + 5400), op::less));
    // There is no month 13, so the text is refused and the request stays empty.
    EXPECT_EQ(search<Session>(key::session::fromTime, "13/40/1970", 0, false), oz::message());
    EXPECT_EQ(Payment().getFields()->getQuickSearchKey(), key::payment::userName.id);
}

TEST_F(FieldTypes, AnEmailAddressNeedsANameAndADottedDomain) {
    // An empty address passes, so requiring one is not this field's job. A last domain part made
    // of digits fails, as does a name that starts with a dot.
    std::pair<char const*, bool> const cases[] = {
        {"ann.lee+wifi@mail.example.org", true},
        {"", true},
        {"ann.example.org", false},
        {"ann@example", false},
        {"ann@example.123", false},
        {".ann@example.org", false},
    };
    EmailRegExpField input;
    for (auto const& [address, valid] : cases) {
        input.setText(address);
        EXPECT_EQ(input.isValid(), valid) << address;
    }
}

TEST_F(FieldTypes, TheRateLimitEditorGivesBackWhatItWasGiven) {
    // An empty limit comes back as an empty string, which differs from the nullopt of unreadable
    // input below.
    for (std::string const text : {"", "1M/4M burst=2M/8M threshold=512k/2M time=8s/8s min=256k/1M priority=8"})
        EXPECT_EQ(RateLimitField(text).getValue(), text);

    RateLimitField editor;
    editor.setRateLimit("1k", "2k");
    editor.setBurstRate("3k", "4k");
    editor.setBurstThres("5k", "6k");
    editor.setBurstTime("7", "90");
    editor.setMinRate("8k", "9k");
    // Times are rewritten in units: 7 becomes 7s and 90 becomes 1m30s. The priority was not set,
    // so it is left out.
    EXPECT_EQ(editor.getValue(), "1k/2k burst=3k/4k threshold=5k/6k time=7s/1m30s min=8k/9k");
    // One unreadable pair makes the whole value nullopt, although the other rates are still good.
    editor.setBurstTime("", "soon");
    EXPECT_EQ(editor.getValue(), std::nullopt);
}

TEST_F(FieldTypes, ThePriceEditorKeepsItsUnitWhenGivenAnUnknownOne) {
    // The unit sits in the top two bits and the amount below them: 0x40000096 is unit 1 with
    // amount 150. The list names the units on offer, 0 and 1.
    UnitPriceField editor(0x40000096, {makeRef<QelInteger>(0), makeRef<QelInteger>(1)});
    EXPECT_EQ(editor.getPrice(), 0x40000096U);
    // 0x80000005 asks for unit 2, which is not on offer. The amount 5 is taken and unit 1 stays,
    // giving 0x40000005.
    editor.setPrice(0x80000005);
    EXPECT_EQ(editor.getPrice(), 0x40000005U);
}

}  // namespace
}  // namespace varnel::test
