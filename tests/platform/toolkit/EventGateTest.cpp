/*
 * Checks which events from a browser take effect when the server's state and the page shown have
 * drifted apart. The tests show components, change them on the server without polling, and then
 * act on the old page. An event counts only if the page offered it and its target can still be
 * reached, and it goes to the entry or row the user saw, not to whatever now stands at that
 * position. What got through is read from `heard_`, `clicks_` and the components themselves.
 */
#include "platform/toolkit/layout/TabPane.h"
#include "platform/toolkit/layout/WindowPane.h"
#include "platform/toolkit/lists/ListComponents.h"
#include "platform/toolkit/menu/MenuBarPane.h"
#include "platform/toolkit/table/DefaultTableModel.h"
#include "platform/toolkit/table/Table.h"
#include "platform/toolkit/widgets/TextComponents.h"
#include "tests/platform/toolkit/ToolkitFixture.h"

namespace varnel::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Notes the commands of actions and the texts of chosen menu entries.
class Recorder : public ActionListener, public MenuSelectListener {
public:
    // Writes into a list that belongs to the test, because the component takes over the listener
    // itself.
    explicit Recorder(Texts& heard) : heard_(heard) {}

    void actionPerformed(ActionEvent const& event) override { heard_.push_back(event.command); }
    void menuSelected(MenuSelectEvent const& event) override { heard_.push_back(event.option.getText()); }

private:
    Texts& heard_;
};

/// Rows whose one cell is their id.
class NumberModel : public DefaultTableModel {
public:
    NumberModel() : DefaultTableModel({"Number"}) {}

    // Throws if the cell is no number, so rows of this model must hold digits.
    std::uint32_t getIdByIndexRow(int row) override { return std::stoul(getValueAt(0, row)->toString()); }
};

class Gate : public ToolkitFixture {
protected:
    Reference<Table> showTable(AbstractTableModel* model) {
        auto const table = makeRef<Table>(model);
        table->setSelectBoxVisible(true);
        table->addActionListener(std::make_unique<Recorder>(heard_));
        browser_.run([&] { column().add(table); });
        return table;
    }

    Texts heard_;
};

TEST_F(Gate, TakesNothingForAComponentThatTheUserCannotReach) {
    std::pair<char const*, std::function<void(Component&)>> const obstacles[] = {
        {"hidden", [](Component& box) { box.setVisible(false); }},
        {"disabled", [](Component& box) { box.setEnabled(false); }},
        {"removed", [](Component& box) { box.removeFromParent(); }},
        {"on a tab behind",
         [](Component& box) {
             // The tab pane goes in beside the box first, and only then is the box moved into it.
             // The front tab is added before the other and so is the one that shows.
             auto* const tabs = box.getParent()->addNew<TabPane>();
             tabs->addTab("front", makeRef<Row>());
             tabs->addTab("behind", &box);
         }},
        {"under a window", [](Component& box) { box.getParent()->addNew<WindowPane>("above"); }},
    };
    for (auto const& [name, obstruct] : obstacles) {
        SCOPED_TRACE(name);
        clicks_ = 0;
        auto const box = show<Row>();
        auto const field = show<TextField>();
        auto const button = showButton("button");
        box->add(field);
        box->add(button);
        // Brings the page up to date and proves that the button works, so the later refusal can
        // only come from the obstacle. After that the page is not refreshed, and still offers both
        // components.
        browser_.poll();
        ASSERT_TRUE(browser_.click(button));

        obstruct(*box);
        browser_.type(field, "typed");
        EXPECT_FALSE(browser_.click(button));
        EXPECT_EQ(clicks_, 1);
        EXPECT_EQ(field->getText(), "");
    }
}

TEST_F(Gate, RefusesWhatWasNotOffered) {
    auto const list = show<SelectField>(makeRef<DefaultListModel>(items({"a"})));
    auto const model = makeRef<NumberModel>();
    model->setRows({{"7"}});
    auto const table = showTable(model);
    // The browser has not polled since, so its page offers row 7 only; row 8 exists in the model
    // but was never shown.
    model->setRows({{"7"}, {"8"}});
    std::string const rows = table->getElementId();

    EXPECT_FALSE(browser_.sendEvents(rows + ":row:8"));
    // In turn: a row that does not exist, a sort that was not offered, a column out of range, an
    // event without an action, and one without a component.
    for (std::string const& action :
         {rows + ":row:9", rows + ":ascending:0", rows + ":ascending:-1", rows, std::string(":")})
        EXPECT_FALSE(browser_.sendEvents(action)) << action;
    // These arrive as input values rather than actions: a tick on an unknown row, and a choice
    // that names no entry properly.
    for (std::string const& input : {rows + ":9:1", list->getElementId() + "::0"})
        browser_.exchange({{"input0", input}});
    EXPECT_THAT(heard_, IsEmpty());
    EXPECT_THAT(table->getSelectionModel().getSelected(), IsEmpty());
    EXPECT_EQ(list->getSelectedIndex(), -1);

    auto const window = show<WindowPane>("busy");
    window->setClosable(false);
    EXPECT_FALSE(browser_.closeWindow());
    EXPECT_TRUE(window->getParent());
}

TEST_F(Gate, AChoiceHitsTheEntryThatWasShownOrStopsTheAction) {
    auto const model = makeRef<DefaultListModel>(items({"a", "b", "c"}));
    auto const list = show<SelectField>(model);
    showButton("Save");

    browser_.choose(list, "b");
    // The page still shows b at index 1, though it is now at index 0. The choice travels with the
    // click and must find b by what was shown.
    model->removeAt(0);
    EXPECT_TRUE(browser_.click("Save"));
    EXPECT_EQ(list->getSelectedItem()->toString(), "b");

    browser_.choose(list, "c");
    // Now c is gone, and d has its place. Saving with d would be wrong, so the click is stopped as
    // a whole and the list goes back to b.
    model->set(1, makeRef<QelString>("d"));
    EXPECT_FALSE(browser_.click("Save"));
    EXPECT_EQ(clicks_, 1);
    EXPECT_EQ(browser_.valueOf(list), "b");
}

TEST_F(Gate, AClickHitsTheRowThatWasShown) {
    auto const model = makeRef<NumberModel>();
    model->setRows({{"7"}, {"8"}});
    auto const table = showTable(model);

    browser_.selectRow("7");
    // Neither row on the page is in the model any more, but their ids still say what was meant:
    // the click reports 8 and the tick keeps 7. Selecting all then adds 5 and 6, the rows shown
    // after that click.
    model->setRows({{"5"}, {"6"}});
    EXPECT_TRUE(browser_.clickRow("8"));
    browser_.selectAllRows();
    EXPECT_THAT(heard_, ElementsAre("8"));
    EXPECT_THAT(table->getSelectionModel().getSelected(), ElementsAre(5, 6, 7));
}

TEST_F(Gate, RowsWithoutIdsAreFoundAgainByTheirText) {
    auto const model = makeRef<DefaultTableModel>(Texts{"File"});
    model->setRows({{"a"}, {"b"}, {"c"}});
    auto const table = showTable(model);

    browser_.selectRow("b");
    // Position 1 held b and now holds c, so a selection kept by position would pass to another
    // row.
    model->setRows({{"b"}, {"c"}});
    EXPECT_THAT(table->getSelectionModel().getSelected(), IsEmpty());
    // The page shows c at position 2; the model has it at 1, which is the command reported.
    EXPECT_TRUE(browser_.clickRow("c"));

    // The page still shows b, but no row has that text now, so there is nothing to click.
    model->setRows({{"c"}});
    EXPECT_FALSE(browser_.clickRow("b"));
    EXPECT_THAT(heard_, ElementsAre("1"));
}

TEST_F(Gate, AMenuEntryThatAsksIsReportedOnlyOnceConfirmed) {
    auto const bar = makeRef<MenuModel>();
    auto const group = makeRef<MenuModel>(0, "Edit");
    auto const remove = makeRef<OptionModel>(1, "Remove", "Really?");
    bar->addItem(group);
    group->addItem(remove);
    show<MenuBarPane>(bar)->addMenuSelectListener(std::make_unique<Recorder>(heard_));

    // Inserted before Remove after the bar is shown, so an entry found by its old position would
    // be the wrong one.
    group->addItem(makeRef<OptionModel>(2, "Enable"), 0);
    // The first round cancels. That nothing was heard by then is checked at the start of the
    // second round, before it confirms.
    for (char const* answer : {"Cancel", "Confirm"}) {
        browser_.pickMenu("Edit", "Remove");
        EXPECT_THAT(heard_, IsEmpty());
        browser_.click(answer);
    }
    browser_.pickMenu("Edit", "Enable");

    browser_.pickMenu("Edit", "Remove");
    // The entry disappears while its question is open, so confirming must report nothing.
    group->removeItem(remove);
    browser_.click("Confirm");
    EXPECT_THAT(heard_, ElementsAre("Remove", "Enable"));
    EXPECT_THAT(browser_.menuEntries("Edit"), ElementsAre("Enable"));
}

}  // namespace
}  // namespace varnel::test
