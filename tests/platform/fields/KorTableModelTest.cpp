/*
 * Runs a table model against a service that lives in the same process and keeps each request it
 * gets. The model asks for its rows through the context that the fixture puts in place, and the
 * tests compare the rows shown with the number and content of the recorded requests. Rows are read
 * when they are looked at, so a test that changes the service calls invalidate before it looks
 * again.
 */
#include <gmock/gmock.h>

#include "platform/fields/table/KorTableModel.h"
#include "platform/toolkit/session/WebContainerServlet.h"
#include "tests/platform/fields/Gadget.h"

namespace varnel::test {
namespace {

using testing::ElementsAre;

/// Lists the gadgets 1 to `total`, of which the even ones are broken.
struct GadgetService : Context {
    // Answers with the ids after the given position, as many as the request, the reply limit and
    // the total allow. A position in the reply says where to go on; without one, nothing follows.
    // With a limit of 40, a request from position 0 gets the ids 1 to 40 and the position 40.
    oz::message exchange(oz::message const& request, std::uint32_t) override {
        requests.push_back(request);
        if (!failure.empty())
            return oz::errorMsg(error::timeout, failure);
        std::uint32_t const first = request.get(key::position);
        std::uint32_t const end = std::min(total, first + std::min(request.get(key::count), largestReply));
        oz::message reply;
        for (std::uint32_t id = first + 1; id <= end; ++id) {
            reply[key::objects].push_back(
                oz::message().insert(key::id, id).insert(gadget::colour, 3).insert(gadget::broken, id % 2 == 0));
        }
        if (end < total)
            reply.insert(key::position, end);
        return reply;
    }

    std::uint32_t total = 250;
    std::uint32_t largestReply = 1000;
    std::string failure;
    std::vector<oz::message> requests;
};

class GadgetModel : public KorTableModel {
public:
    GadgetModel(GadgetHandler& handler, GadgetService& service)
        : KorTableModel(100, handler.getID(), handler.config), service_(service) {}

protected:
    oz::message getBaseMsg() override { return oz::message().insert(key::customerId, 8); }
    // A failing service counts as empty, so the model has to report the failure even when there
    // seem to be no rows to read.
    std::uint32_t getObjectCount() override { return service_.failure.empty() ? service_.total : 0; }
    void setFiltering(oz::message&) const override {}
    void setOrdering(oz::message&) const override {}
    // Name is asked for whether or not it is a visible column; the model adds the visible fields
    // to this list.
    void setRequiredFields(oz::message& request) const override { request[key::requiredFields] = {gadget::name.id}; }

    void skipFirstObjs(oz::message& request, int count) const override {
        request.insert(key::position, static_cast<std::uint32_t>(count));
    }

private:
    GadgetService& service_;
};

class KorTableModelTest : public testing::Test {
protected:
    // Column 1 is Colour only while the default columns, Name and Colour, are in use.
    std::string colourAt(int row) { return model_.getValueAt(1, row)->toString(); }

    // The order matters: the scope and the model refer to the members above them and must be
    // destroyed first.
    GadgetHandler handler_;
    GadgetService service_;
    WebContainerServlet::ContextScope scope_{service_};
    GadgetModel model_{handler_, service_};
};

TEST_F(KorTableModelTest, ReadsAPageAndItsChoicesOnceAndOnlyWhenLookedAt) {
    // Pages count from 0, so with 100 rows to a page this one starts at id 101, which is odd and
    // therefore not broken; 102 in the next row is disabled.
    model_.setCurrentPage(1);
    model_.invalidate();
    EXPECT_TRUE(service_.requests.empty());

    ASSERT_EQ(model_.getVisibleRowCount(), 100);
    for (int row = 0; row < 100; ++row)
        EXPECT_EQ(colourAt(row), "3");
    EXPECT_EQ(model_.getIdByIndexRow(0), 101U);
    EXPECT_FALSE(model_.isDisabled(0));
    EXPECT_TRUE(model_.isDisabled(1));
    EXPECT_EQ(handler_.palette.reads, 1);
    ASSERT_EQ(service_.requests.size(), 1U);
    EXPECT_THAT(service_.requests[0].get(key::destination), ElementsAre(kDatabaseService, handler_.getID()));
    EXPECT_EQ(service_.requests[0].get(key::customerId), 8U);

    // The palette had no name for 3, so the number itself was shown. After invalidate the choices
    // are read again along with the rows.
    handler_.palette.colours[3] = "Blue";
    model_.invalidate();
    EXPECT_EQ(colourAt(0), "Blue");
}

TEST_F(KorTableModelTest, FillsThePageFromShortReplies) {
    // A page of 100 rows takes three replies of at most 40, each going on where the last one
    // stopped.
    service_.largestReply = 40;
    ASSERT_EQ(model_.getVisibleRowCount(), 100);
    EXPECT_EQ(model_.getIdByIndexRow(99), 100U);
    EXPECT_EQ(service_.requests.size(), 3U);
}

TEST_F(KorTableModelTest, APageThatIsGoneGivesWayToTheLast) {
    model_.setCurrentPage(2);
    EXPECT_EQ(model_.getVisibleRowCount(), 50);

    // Of 250 gadgets, page 2 held the last 50. With 200 left, page 1 is the last and ends with id
    // 200.
    service_.total = 200;
    model_.invalidate();
    EXPECT_EQ(model_.getCurrentPage(), 1);
    EXPECT_EQ(model_.getIdByIndexRow(99), 200U);
}

TEST_F(KorTableModelTest, TellsWhyItCouldNotRead) {
    service_.failure = "the service is away";
    EXPECT_EQ(model_.getVisibleRowCount(), 0);
    EXPECT_EQ(model_.getError(), "the service is away");

    service_.failure.clear();
    model_.invalidate();
    EXPECT_EQ(model_.getError(), "");
    EXPECT_EQ(model_.getTotalRowCount(), 250);
}

TEST_F(KorTableModelTest, ReplacesOneRowWithoutARequest) {
    ASSERT_EQ(colourAt(4), "3");
    model_.updateRow(oz::message().insert(key::id, 5).insert(gadget::colour, 1));
    // An error that carries an id must not wipe out the row: id 6 keeps its old colour in row 5.
    model_.updateRow(oz::errorMsg(error::unknownId, "gone").insert(key::id, 6));

    EXPECT_EQ(colourAt(4), "Red");
    EXPECT_EQ(colourAt(5), "3");
    EXPECT_EQ(service_.requests.size(), 1U);
}

TEST_F(KorTableModelTest, FollowsTheChosenColumns) {
    model_.setSortColumn(0, false);
    // Sorting was by Name in column 0 and follows that field to its new place, column 2.
    handler_.config->setVisibleIDs({gadget::secret.id, gadget::traffic.id, gadget::name.id});
    EXPECT_EQ(model_.getSortColumn(), 2);
    EXPECT_FALSE(model_.isSortable(0));

    // Looking at the rows sends the request. Name comes first and only once, although it is also
    // the last visible column.
    model_.getVisibleRowCount();
    EXPECT_THAT(service_.requests.back().get(key::requiredFields),
                ElementsAre(gadget::name.id, gadget::secret.id, gadget::traffic.id));
}

}  // namespace
}  // namespace varnel::test
