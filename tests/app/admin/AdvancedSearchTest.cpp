/*
 * Checks the advanced search from its criteria to the result table and the menu that acts on it.
 * Each test starts on the search panel with the same four users, sets criteria, calls `search` and
 * looks at the names found or at the database. Because `search` gives an empty list whenever no
 * table is shown, tests that care about the reason also look for the empty-result notice or an
 * error.
 */
#include "app/admin/search/AdvancedSearchPanel.h"
#include "tests/app/admin/AdminPagesTest.h"

namespace varnel::test {

namespace {

class AdvancedSearchTest : public AdminPagesTest {
protected:
    AdvancedSearchTest() {
        db_.addUser("ann", "secret", fields(key::user::location, "Lobby"));
        db_.addUser("anna", "secret", fields(key::user::location, "Roof"));
        db_.addUser("hanna", "secret", fields(key::user::location, "Bar"));
        db_.addUser("bob");
        admin_.click("Advanced search");
    }

    /// Adds the second criterion.
    void andAlso(std::string const& field, std::string const& sense, std::string const& value) {
        // The first row's button adds a row; the indexes below count from zero, so 1 is the new
        // one.
        admin_.click(byClass("AddRemoveButton"));
        admin_.choose(byClass("FieldSelector").nth(1), field);
        admin_.choose(byClass("IsOrNotSelector").nth(1), sense);
        admin_.type(byClass("ValueComponent").nth(1), value);
    }

    Texts search() {
        admin_.click(byClass("AdvancedSearchButton"));
        return admin_.has(byClass("SearchResults")) ? admin_.column("Username") : Texts{};
    }

    // Initialised before the constructor's body runs, so the body can already click in it.
    TestBrowser admin_ = loginAdmin();
};

TEST_F(AdvancedSearchTest, AllCriteriaHoldAlsoUnderAQuickSearchAndOnlyInTheResult) {
    EXPECT_THAT(search(), SizeIs(4));
    admin_.type("Value", "ann");
    andAlso("Location", "is not", "roof");
    // "ann" is part of three names, and "roof" takes anna out whatever its case. The quick search
    // for "nna" would match anna too, so finding hanna alone shows that the criteria still hold.
    EXPECT_THAT(search(), ElementsAre("ann", "hanna"));
    quickSearch(admin_, "nna");
    EXPECT_THAT(admin_.column("Username"), ElementsAre("hanna"));

    admin_.click(byClass("AddRemoveButton").nth(1));
    // The second criterion is gone, and so is the quick search, which "ann" would not pass.
    EXPECT_THAT(search(), ElementsAre("ann", "anna", "hanna"));
    admin_.click("Users");
    EXPECT_THAT(admin_.rows(), SizeIs(4));
}

TEST_F(AdvancedSearchTest, EachPageKeepsItsCriteriaAndItsOwnRestriction) {
    admin_.type("Value", "bob");
    admin_.choose("Look for", "Active users");
    // Bob has no session, so the page's own restriction leaves nothing, though his name matches.
    EXPECT_THAT(search(), IsEmpty());
    EXPECT_TRUE(admin_.has(byClass("EmptySearchResult")));
    admin_.choose("Look for", "Users");
    EXPECT_THAT(search(), ElementsAre("bob"));
}

TEST_F(AdvancedSearchTest, NeitherABadValueNorAFailureLooksLikeNoMatch) {
    andAlso("IP address", "is", "10.0.0.999");
    search();
    // A bad address must be marked at its field and not pass for a search without matches.
    EXPECT_TRUE(admin_.isInvalid(byClass("ValueComponent").nth(1)));
    EXPECT_FALSE(admin_.has(byClass("EmptySearchResult")));

    admin_.type(byClass("ValueComponent").nth(1), "10.0.0.9");
    link_.refuse(handler::users, command::list, "out of order");
    search();
    EXPECT_THAT(admin_.text(), HasSubstr("out of order"));
}

TEST_F(AdvancedSearchTest, TheResultsMenuActsOnTheResultAndItsFormsKnowNothingOfTheSearch) {
    andAlso("Location", "is", "Lobby");
    search();
    admin_.selectAllRows();
    admin_.pickMenu("Edit", "Disable");
    EXPECT_THAT(disabledUsers(), ElementsAre("ann"));
    admin_.pickMenu("Add", "Batch");
    // The form must not take over "Lobby" from the criterion.
    EXPECT_EQ(admin_.valueOf("Location"), "");
}

TEST_F(AdvancedSearchTest, NewCriteriaBringAResultWithNothingSelected) {
    admin_.type("Value", "ann");
    search();
    admin_.selectAllRows();
    andAlso("Location", "is", "Roof");
    EXPECT_THAT(search(), ElementsAre("anna"));
    // Anna was selected in the old result and is in the new one as well, yet must not be disabled.
    admin_.pickMenu("Edit", "Disable");
    EXPECT_THAT(disabledUsers(), IsEmpty());
}

TEST_F(AdvancedSearchTest, APrintFormOutlivesTheResultThatOpenedIt) {
    search();
    admin_.selectRow("anna");
    admin_.selectRow("bob");
    admin_.pickMenu("Generate", "CSV File");
    // The form stands in front of the search, but a search that runs all the same replaces the result table, with
    // its selection and its menu and all that acts on them.
    auto* const panel = admin_.find<AdvancedSearchPanel>(byClass("AdvancedSearchPanel"));
    admin_.run([panel] { panel->processSearch(); });
    admin_.click("Generate");

    ASSERT_THAT(admin_.commands(), SizeIs(1));
    Response const document = admin_.get(std::get<BrowserOpenWindowCommand>(admin_.commands().front()).url);
    EXPECT_THAT(document.body, HasSubstr("anna"));
    EXPECT_THAT(document.body, HasSubstr("bob"));
    // "hanna" contains "anna", so this line is needed to show that only the selected rows were
    // printed.
    EXPECT_THAT(document.body, Not(HasSubstr("hanna")));
}

}  // namespace

}  // namespace varnel::test
