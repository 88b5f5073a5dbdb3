/*
 * Checks what the toolkit draws, by way of a simulated browser that keeps a page and patches it
 * with each answer. A test changes components on the server or acts in the browser, then compares
 * the page, the last answer and the state of the components. Changes made inside `browser_.run`
 * reach the page with that exchange, others with the next poll or event. The widest test makes
 * random changes and demands that patching and drawing afresh lead to the same page.
 */
#include <random>

#include "platform/toolkit/core/XMLNode.h"
#include "platform/toolkit/layout/FieldGroup.h"
#include "platform/toolkit/layout/TabPane.h"
#include "platform/toolkit/layout/WindowPane.h"
#include "platform/toolkit/lists/OrderingList.h"
#include "platform/toolkit/widgets/Label.h"
#include "platform/toolkit/widgets/TextComponents.h"
#include "platform/toolkit/widgets/ToggleButtons.h"
#include "tests/platform/toolkit/ToolkitFixture.h"

namespace varnel::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

using Drawing = ToolkitFixture;

class DigitsField : public TextField {
    // An empty text passes as well, since no character other than a digit is found in it.
    bool isValid() const override { return getText().find_first_not_of("0123456789") == std::string::npos; }
};

// Writes a node and its children as one text for comparison. The brackets keep a child apart from
// a sibling, which would otherwise read the same.
std::string outline(HtmlNode const& node) {
    std::string text = node.tag + testing::PrintToString(node.attributes) + node.content + '(';
    for (HtmlNode const& child : node.children)
        text += outline(child);
    return text + ')';
}

TEST_F(Drawing, AnAnswerHoldsOnlyWhatChanged) {
    show<Label>("bystander");
    auto const label = show<Label>("before");

    browser_.run([&] {
        label->setText("after");
        makeRef<WindowPane>("A window")->show();
    });
    EXPECT_THAT(browser_.lastAnswer(), AllOf(HasSubstr("after"), HasSubstr("A window"), Not(HasSubstr("bystander"))));
    EXPECT_THAT(browser_.text(), HasSubstr("bystander\nafter"));

    // Setting the same text again is no change, so the answer starts with the state and draws no
    // label.
    browser_.run([&] { label->setText("after"); });
    EXPECT_THAT(browser_.lastAnswer(), testing::StartsWith("<div id=\"state\""));
}

TEST_F(Drawing, AfterAnyChangesAPatchedPageEqualsAFreshOneInEveryTab) {
    std::vector<Reference<Component>> boxes;
    std::vector<Reference<TabPane>> tabPanes;
    // Holds a reference to each component, so that one taken out of the page stays alive and can
    // be added again later.
    std::vector<Reference<Component>> all;
    for (int i = 0; i < 3; ++i) {
        tabPanes.push_back(show<TabPane>());
        boxes.insert(boxes.end(), {tabPanes.back(), show<Row>(), show<FieldGroup>("group")});
        all.insert(all.end(), {show<Button>("button"), show<Label>("label"), show<CheckBox>("box")});
    }
    all.insert(all.end(), boxes.begin(), boxes.end());
    // A second tab with the same page. It polls only in every fifth round and so has to catch up
    // on the changes of several rounds at once.
    TestBrowser slowTab = browser_;

    // The fixed seed gives the same changes in each run, so a failing round can be repeated.
    std::mt19937 random(1);
    auto const pick = [&](auto const& list) { return list[random() % list.size()]; };
    auto const change = [&](Component* component) {
        Component* const box = random() % 3 == 0 ? &column() : pick(boxes).get();
        // Climbs from the box towards the root. If it meets the component, that is the box itself
        // or something around it, and adding it to the box would close a circle; `above` is then
        // not null and the add is skipped.
        Component const* above = box;
        while (above && above != component)
            above = above->getParent();
        switch (random() % 8) {
        case 0: return component->setVisible(random() % 4 != 0);
        case 1: return component->setEnabled(random() % 4 != 0);
        case 2: return component->setStyleName("Style" + std::to_string(random()));
        case 3: return component->removeFromParent();
        // The component need not be a tab of the chosen pane, and the pane has to cope with that.
        case 4: return pick(tabPanes)->setActiveTab(component);
        default: return above ? void() : box->add(component, static_cast<int>(random() % 3));
        }
    };

    for (int round = 0; round < 400; ++round) {
        // Between no change and three; a round without any checks that an empty patch does no
        // harm.
        for (auto count = random() % 4; count > 0; --count)
            change(pick(all));
        TestBrowser& tab = round % 5 == 0 ? slowTab : browser_;
        tab.poll();
        // The reload happens in a copy, so the tab keeps its patched page for the rounds to come.
        TestBrowser fresh = tab;
        fresh.reload();
        ASSERT_EQ(outline(tab.page()), outline(fresh.page())) << "round " << round;
    }
}

TEST_F(Drawing, TextIsNeverMarkupAndAPasswordNeverGoesBack) {
    // Closes a quoted attribute and a tag before it opens an element, so it would break out of an
    // attribute as well as out of plain text.
    std::string const attack = "\"><script>alert('&')</script>";
    show<Label>(attack)->setToolTipText(attack);
    show<TextArea>(attack)->setStyleName(attack);
    auto const password = show<PasswordField>();
    browser_.type(password, "hunter2");
    browser_.sendEvents();
    browser_.application()->showResult(true, attack);

    browser_.reload();
    // The server keeps the password over the reload, yet the page drawn from that state must not
    // contain it.
    EXPECT_EQ(password->getText(), "hunter2");
    EXPECT_THAT(browser_.lastAnswer(), AllOf(Not(HasSubstr("<script>")), Not(HasSubstr("hunter2"))));
    EXPECT_EQ(browser_.result(), attack);
    // An element without content still gets its closing tag, since an HTML parser would take the
    // short form as an opening tag alone.
    EXPECT_EQ(XMLNode("a").setAttribute("b", "<\"").add(XMLNode("c")).render(), "<a b=\"&lt;&quot;\"><c></c></a>");
}

TEST_F(Drawing, ValidationMarksBadInputsAndBringsTheFirstIntoView) {
    auto const tabs = show<TabPane>();
    auto const group = makeRef<FieldGroup>("Numbers");
    auto const field = makeRef<DigitsField>();
    group->addRow("Count", field);
    tabs->addTab("First", group);
    tabs->addTab("Second", makeRef<Column>());
    // A hidden input is left out of validation. Its text is not a number, so if it counted, the
    // second Save could not succeed either.
    auto const hidden = show<DigitsField>();
    hidden->setText("ignored");
    hidden->setVisible(false);
    // validate gives a bool, so `clicks_` grows only when the whole column is valid.
    show<Button>("Save")->onAction([&] { clicks_ += column().validate(); });

    browser_.type("Count", "12x");
    // Puts the bad input on a tab that is not in front; Save then has to bring back its tab, open
    // its group and give it the focus.
    browser_.click("Second");
    browser_.click("Save");
    EXPECT_EQ(clicks_, 0);
    EXPECT_TRUE(group->isExpanded());
    EXPECT_TRUE(browser_.isInvalid("Count"));
    EXPECT_EQ(browser_.valueOf("Count"), "12x");
    EXPECT_EQ(browser_.focusedId(), field->getElementId());

    browser_.type("Count", "12");
    browser_.click("Save");
    EXPECT_EQ(clicks_, 1);
    EXPECT_FALSE(browser_.isInvalid("Count"));
}

TEST_F(Drawing, AtMostOneRadioButtonOfAGroupIsSelected) {
    auto const first = show<RadioButton>("first");
    auto const second = show<RadioButton>("second");
    ButtonGroup group;
    group.add(first);
    group.add(second);
    first->setSelected(true);

    // The tick must also clear the first button, both in the group and on the page.
    browser_.tick("second");
    browser_.sendEvents();
    EXPECT_EQ(group.getSelected(), second);
    EXPECT_EQ(browser_.valueOf("first"), "0");
}

TEST_F(Drawing, AnOrderingListMovesAndOrdersItems) {
    auto const list = show<OrderingList>("Hidden", "Visible");
    browser_.run([&] {
        list->setDefaultList(items({"a", "b"}));
        list->setResultList(items({"x", "y"}));
    });

    browser_.choose("Hidden", "b");
    // Add makes the visible list x, y, b. Two moves bring b to the top and the third changes
    // nothing. This works only if b stays chosen after each step.
    for (char const* button : {"Add", "Move up", "Move up", "Move up"})
        browser_.click(button);
    browser_.choose("Visible", "x");
    browser_.click("Remove");

    EXPECT_THAT(browser_.optionsOf("Hidden"), ElementsAre("a", "x"));
    EXPECT_THAT(browser_.optionsOf("Visible"), ElementsAre("b", "y"));
    EXPECT_EQ(list->getResultList().front()->toString(), "b");
}

}  // namespace
}  // namespace varnel::test
