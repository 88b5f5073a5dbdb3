/*
 * Checks rules that records work out from their own values: merging limitations and sessions,
 * matching a session to a profile, and loading a template from files. Most records are built by
 * recordFrom out of a message, so fields left out of that message stay unset, and several cases
 * depend on that. The merge tests call merge repeatedly on one object, so their expectations build
 * on the calls before them.
 */
#include <gtest/gtest.h>

#include "app/records/billing/UserProfile.h"
#include "app/records/network/Session.h"
#include "app/records/settings/Template.h"
#include "platform/base/RateLimit.h"
#include "platform/message/RecordKeys.h"
#include "tests/app/records/RecordFrom.h"
#include "tests/support/Assets.h"

namespace varnel::test {
namespace {

/// The rules that need no service.
class RecordRules : public testing::Test {
protected:
    RecordRules() { useAssets(); }

    // The fixed download of 10 lets a test tell from the sum how many sessions were merged.
    static Reference<Session> session(std::uint32_t from, std::uint32_t till) {
        namespace k = key::session;
        return recordFrom<Session>(
            oz::message().insert(k::fromTime, from).insert(k::tillTime, till).insert(k::download, 10));
    }
};

TEST_F(RecordRules, MergedLimitationsKeepTheStricterLimitAndTheFirstConstraint) {
    namespace k = key::limitation;
    // Download and pool are left out here, while the other limitation lacks the uptime, so the
    // merge has to handle a gap on either side.
    auto const ours = recordFrom<Limitation>(oz::message()
                                                 .insert(k::name, "A")
                                                 .insert(k::upload, 100)
                                                 .insert(k::transfer, 50)
                                                 .insert(k::uptime, 3600)
                                                 .insert(k::rateLimit, "1M/4M")
                                                 .insert(k::groupName, "gold"));
    oz::message other;
    other.insert(k::name, "B").insert(k::download, 500).insert(k::upload, 50).insert(k::transfer, 100);
    other.insert(k::rateLimit, "2M/2M").insert(k::groupName, "tin").insert(k::ipPool, "guests");

    // The owner goes into a copy, so other can be used again below. A limitation of a different
    // owner is not merged at all, and the name stays "A".
    ours->merge(*recordFrom<Limitation>(oz::message(other).insert(key::owner, 7)));
    EXPECT_EQ(ours->getName(), "A");

    // Where both set a limit the smaller one wins, and where one does, that one holds. Rates are
    // compared by direction: 1M/4M with 2M/2M gives 1M/2M. The group stays "gold", while the unset
    // pool is taken from the other.
    ours->merge(*recordFrom<Limitation>(other));
    EXPECT_EQ(ours->getName(), "A+B");
    EXPECT_EQ(ours->getDownloadLimit(), 500U);
    EXPECT_EQ(ours->getUploadLimit(), 50U);
    EXPECT_EQ(ours->getTransferLimit(), 50U);
    EXPECT_EQ(ours->getUptimeLimit(), 3600U);
    EXPECT_EQ(RateLimit(ours->getRateLimit()), RateLimit("1M/2M"));
    EXPECT_EQ(ours->getGroupName(), "gold");
    EXPECT_EQ(ours->getIpPool(), "guests");
}

TEST_F(RecordRules, MergedSessionsCountEachSecondOnce) {
    Session total;
    // Both ends count, so 100 to 159 is 60 seconds.
    total.merge(*session(100, 159));
    EXPECT_EQ(total.getUptime(), 60U);
    // Seconds 150 to 159 are covered already, so 60 + 60 - 10 = 110.
    total.merge(*session(150, 209));
    EXPECT_EQ(total.getUptime(), 110U);
    // Second 209 is known and 210 is new, which adds one.
    total.merge(*session(209, 210));
    EXPECT_EQ(total.getUptime(), 111U);
    total.merge(*session(300, 0));
    EXPECT_EQ(total.getUptime(), 111U) << "a session without an end adds no time";

    EXPECT_EQ(total.getFromTime(), 100U);
    EXPECT_EQ(total.getTillTime(), 210U);
    // The open session adds no time, but its traffic counts: four sessions of 10 make 40.
    EXPECT_EQ(total.getDownload(), 40U);
}

TEST_F(RecordRules, ASessionBelongsToTheProfileThatWasActiveAtItsStart) {
    struct Case {
        std::uint32_t activated, end, from;
        bool fits;
    };
    // An activation time of 0 means not active yet, so nothing fits. An end of 0 or kUnlimited
    // sets no upper bound. The activation second and the end second both belong to the period.
    Case const cases[] = {
        {0, 0, 1000, false},      {1000, 0, 999, false},     {1000, 0, 1000, true}, {1000, kUnlimited, 9000, true},
        {1000, 5000, 5000, true}, {1000, 5000, 5001, false},
    };
    for (auto const& [activated, end, from, fits] : cases) {
        auto const profile = recordFrom<UserProfile>(
            oz::message().insert(key::userProfile::activated, activated).insert(key::userProfile::endTime, end));
        EXPECT_EQ(session(from, from + 100)->fitsIn(profile), fits) << activated << ' ' << end << ' ' << from;
    }
}

TEST_F(RecordRules, ATemplateReadsTheFilesOfItsName) {
    Template loaded;
    loaded.loadFromFiles("CSV File");
    EXPECT_TRUE(loaded.isPredefined());
    EXPECT_NE(loaded.getRow().find("%u_username%"), std::string::npos);

    Template copy = loaded;
    EXPECT_TRUE(copy.isEqual(&loaded));
    copy.setFileExt("csv");
    EXPECT_FALSE(copy.isEqual(&loaded));

    // Loading into a used object has to clear it: there are no files of this name, so the earlier
    // row and the predefined mark must both go.
    loaded.loadFromFiles("My Cards");
    EXPECT_FALSE(loaded.isPredefined());
    EXPECT_EQ(loaded.getRow(), "");
}

}  // namespace
}  // namespace varnel::test
