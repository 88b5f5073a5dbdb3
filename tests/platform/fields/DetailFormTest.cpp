/*
 * Drives a DetailForm over gadget records through a test browser, from what the user types to the
 * message that reaches the handler. Each test fills the form with a record, edits inputs by their
 * labels, and then compares either what GadgetHandler noted or what the column reports as changed.
 * The last two tests use a DetailColumn without a form around it. Messages are compared whole, so
 * a field sent without having been changed fails a test just as a missing one does.
 */
#include "platform/fields/forms/DetailForm.h"
#include "platform/toolkit/layout/FieldGroup.h"
#include "tests/platform/fields/Gadget.h"
#include "tests/platform/toolkit/ToolkitFixture.h"
#include "tests/support/Printers.h"

namespace varnel::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

// Makes the column reachable for the tests and supplies the saving that DetailForm leaves to its
// subclasses.
class GadgetForm : public DetailForm {
public:
    using DetailForm::getDetailColumn;

protected:
    bool postMessage(bool close) override {
        // store() returns the text of what went wrong, empty when the record was saved. The form
        // closes only when that worked and closing was asked for, so a refused save keeps the
        // inputs.
        bool const saved = getDetailColumn().store().empty();
        if (saved && close)
            closeAndClear();
        return saved;
    }
};

class DetailFormTest : public ToolkitFixture {
protected:
    /// Its colour and one of its options have no name.
    static oz::message stored() {
        // The price is in hundredths, so 1250 shows as 12.50, and the address 0x0a000001 shows as
        // 10.0.0.1. Options 0x3 are the bell, 0x1, and the unnamed 0x2.
        return oz::message()
            .insert(key::id, 5)
            .insert(gadget::name, "Kettle")
            .insert(gadget::secret, "hunter2")
            .insert(gadget::price, 1250)
            .insert(gadget::colour, 9)
            .insert(gadget::options, 0x3)
            .insert(gadget::address, 0x0a000001);
    }

    // Also takes null, which leaves the form without a record.
    void open(DbObj* record) {
        browser_.run([&] {
            form_->fillWithData(record);
            form_->show();
        });
    }

    void openStored() { open(handler_.createObj(stored())); }

    // Records refer to their handler, so it is declared before the form and outlives it.
    GadgetHandler handler_;
    Reference<GadgetForm> form_ = makeRef<GadgetForm>();
};

TEST_F(DetailFormTest, SendsOnlyWhatTheUserChanged) {
    openStored();
    EXPECT_TRUE(form_->getDetailColumn().getChanges().empty());
    EXPECT_EQ(browser_.valueOf("Price"), "12.50");
    EXPECT_EQ(browser_.valueOf("Address"), "10.0.0.1");

    // A comma serves as the decimal mark and one decimal is enough: 3,5 becomes 350. An emptied
    // address is sent as 0.
    browser_.type("Price", "3,5");
    browser_.type("Address", "");
    browser_.tick("Broken");
    browser_.choose("Colour", "Red");
    browser_.click("Save");

    EXPECT_THAT(handler_.sent, ElementsAre(oz::message()
                                               .insert(gadget::price, 350)
                                               .insert(gadget::address, 0)
                                               .insert(gadget::broken, true)
                                               .insert(gadget::colour, 1)));
    EXPECT_EQ(handler_.lastId, 5U);
    EXPECT_FALSE(browser_.has(form_));
}

TEST_F(DetailFormTest, AddsANewRecordWithWhatItShows) {
    open(handler_.createObj());
    browser_.type("Name", "Toaster");
    browser_.click("Add");

    ASSERT_EQ(handler_.sent.size(), 1U);
    EXPECT_EQ(handler_.lastId, kNoId);
    EXPECT_EQ(handler_.sent[0].get(gadget::name), "Toaster");
    // Nobody chose a colour. A new gadget starts with 2, and a new record sends what the form
    // shows.
    EXPECT_EQ(handler_.sent[0].get(gadget::colour), 2U);
    EXPECT_FALSE(handler_.sent[0].has(gadget::traffic));
}

TEST_F(DetailFormTest, MarksAnInvalidInputKeepsItAndSendsNothing) {
    openStored();
    browser_.type("Name", "Urn");
    // In hundredths this is 4,294,967,300, five more than an unsigned 32-bit number can hold.
    browser_.type("Price", "42949673");
    browser_.click("Save");

    // The name was valid, but it is held back too: one invalid input stops the whole save.
    EXPECT_THAT(handler_.sent, IsEmpty());
    EXPECT_TRUE(browser_.isInvalid("Price"));
    EXPECT_EQ(browser_.valueOf("Price"), "42949673");

    browser_.type("Price", "7");
    browser_.pressEnter("Price");
    EXPECT_THAT(handler_.sent, ElementsAre(oz::message().insert(gadget::name, "Urn").insert(gadget::price, 700)));
}

TEST_F(DetailFormTest, KeepsTheChangesOfARefusedSaveButNotOfAnEarlierRecord) {
    openStored();
    handler_.refusal = "no";
    browser_.type("Name", "Urn");
    browser_.click("Save");
    browser_.click("Save");
    // The second click sends the name again, so a refusal does not make the form take the change
    // for saved.
    EXPECT_EQ(handler_.sent.back(), oz::message().insert(gadget::name, "Urn"));

    openStored();
    EXPECT_EQ(browser_.valueOf("Name"), "Kettle");
    EXPECT_TRUE(form_->getDetailColumn().getChanges().empty());
}

TEST_F(DetailFormTest, NeverShowsASecretAndSendsItOnlyWhenEdited) {
    auto const changes = [&] {
        // Brings what was typed to the form before its changes are read.
        browser_.sendEvents();
        return form_->getDetailColumn().getChanges();
    };
    openStored();
    // Searches the whole body of the page, where a value hidden in an attribute would be found
    // too.
    EXPECT_THAT(browser_.reload().body, Not(HasSubstr("hunter2")));

    browser_.type("Secret", "new one");
    EXPECT_EQ(changes(), oz::message().insert(gadget::secret, "new one"));
    // The input starts empty, so emptying it again counts as no change. Only the Clear box sends
    // an empty secret.
    browser_.type("Secret", "");
    EXPECT_EQ(changes(), oz::message());
    browser_.tick("Clear");
    EXPECT_EQ(changes(), oz::message().insert(gadget::secret, ""));

    // A new record has no secret to remove, so there is no box for it.
    open(handler_.createObj());
    EXPECT_THAT(browser_.text(), Not(HasSubstr("Clear")));
}

TEST_F(DetailFormTest, KeepsValuesThatItHasNoNameFor) {
    openStored();
    EXPECT_EQ(browser_.valueOf("Colour"), "9");
    browser_.tick("With bell", false);
    browser_.tick("With lamp");
    browser_.click("Save");
    // 0x3 without the bell, 0x1, and with the lamp, 0x4, is 0x6. The unnamed 0x2 has come through
    // the edit.
    EXPECT_THAT(handler_.sent, ElementsAre(oz::message().insert(gadget::options, 0x6)));

    // The list is read again when a form is filled, so a colour added later can be chosen.
    handler_.palette.colours[3] = "Blue";
    open(handler_.createObj());
    EXPECT_THAT(browser_.optionsOf("Colour"), ElementsAre("Red", "Green", "Blue"));
}

TEST_F(DetailFormTest, ApplySavesAndLeavesTheFormOpen) {
    form_->setApplyCaption("Apply");
    openStored();
    browser_.type("Name", "Urn");
    browser_.click("Apply");

    EXPECT_EQ(handler_.sent.size(), 1U);
    EXPECT_TRUE(browser_.has(form_));
    // What was saved is the new starting point, so a second Apply would not send the name again.
    EXPECT_TRUE(form_->getDetailColumn().getChanges().empty());
}

TEST_F(DetailFormTest, AReadOnlyRecordHasNeitherInputsNorASaveButton) {
    GadgetHandler readOnly(false);
    open(readOnly.createObj(stored()));

    EXPECT_THAT(browser_.page().findTags("input"), IsEmpty());
    EXPECT_FALSE(browser_.has("Save"));
    EXPECT_THAT(browser_.text(), testing::AllOf(HasSubstr("Kettle"), HasSubstr("bell"), Not(HasSubstr("hunter2"))));
    // The form would otherwise keep a record whose handler ends with this test, before the form
    // does.
    open(nullptr);
}

TEST_F(DetailFormTest, SharesGroupsByTitleAndHidesEmptyOnes) {
    auto const column = show<DetailColumn>();
    browser_.run([&] {
        // These groups exist before any record is set, and filling the column must add to them,
        // not make second ones of the same title.
        column->createGroup("Notes", false)->addRow("Note", makeRef<TextField>());
        column->createGroup("Extras", false)->addRow("Count", makeRef<TextField>());
        column->setData(handler_.createObj());
        column->setData(handler_.createObj(stored()));
    });

    Texts titles;
    for (HtmlNode const* summary : browser_.page().findTags("summary"))
        titles.push_back(summary->text());
    // The record's Internal group holds only a technical field, so it has nothing to show and its
    // title is absent.
    EXPECT_THAT(titles, ElementsAre("Main", "Extras", "Notes"));
    // Asked for by a title already in use, createGroup returns the existing group: the Count row
    // and the record's four fields, not doubled by the second setData.
    EXPECT_EQ(column->createGroup("Extras", false)->getChildren().size(), 5U);
}

TEST_F(DetailFormTest, ABlankColumnLetsEveryValueBeChosen) {
    class BlankColumn : public DetailColumn {
        bool startsBlank() const override { return true; }
    };
    auto const column = show<BlankColumn>();
    browser_.run([&] { column->setData(handler_.createObj()); });
    EXPECT_EQ(browser_.valueOf("Price"), "");

    browser_.choose("Colour", "Green");
    browser_.sendEvents();
    // Green is also what a new gadget starts with, yet it is sent, because in a blank column any
    // choice is a change.
    EXPECT_EQ(column->getChanges(), oz::message().insert(gadget::colour, 2));
}

}  // namespace
}  // namespace varnel::test
