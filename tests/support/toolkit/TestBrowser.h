#pragma once

#include <string>
#include <vector>

#include "tests/support/toolkit/Locator.h"
#include "tests/support/toolkit/TestTab.h"

namespace varnel::test {

using Texts = std::vector<std::string>;

/// A user at a browser, in process. All that it does goes through real requests, and all that it reads comes from the
/// markup that it was sent:
///
///     TestBrowser browser(servlet, context);
///     browser.open("/varnel");
///     browser.type("Login", "admin");
///     browser.click("Log in");
///     browser.pickMenu("Add", "One");
///     EXPECT_EQ(browser.result(), "Operation successful");
///
/// Like a user, it looks only at the window pane on top, when there is one; a component is found anywhere. What is not
/// there fails the test, with the page's text. An action returns whether the server applied it. Typing, ticking and
/// choosing wait for the next action unless the component wants them at once; `sendEvents()` sends them without one.
class TestBrowser : public TestTab {
public:
    using TestTab::TestTab;

    /// A button or a tab. A component that is not on the page is clicked all the same.
    bool click(Locator const& button);
    /// Replaces the text.
    void type(Locator const& input, std::string const& text);
    bool pressEnter(Locator const& input);
    /// A check box or a radio button.
    void tick(Locator const& box, bool ticked = true);
    void choose(Locator const& list, std::string const& entry);
    /// An entry that asks is then answered with `click("Confirm")`.
    bool pickMenu(std::string const& group, std::string const& entry);
    bool closeWindow();
    /// Announces a file and, if the field accepts it, sends it.
    void upload(std::string const& fileName, std::string const& contents, Locator const& field = {});

    // A row is known by the text of any of its cells.
    bool clickRow(std::string const& cell, Locator const& table = {});
    void selectRow(std::string const& cell, bool selected = true, Locator const& table = {});
    void selectAllRows(bool selected = true, Locator const& table = {});
    Texts headers(Locator const& table = {});
    /// The cells' texts, without the select boxes.
    std::vector<Texts> rows(Locator const& table = {});
    Texts column(std::string const& header, Locator const& table = {});

    /// All the text on the page, in every window pane, with a line to each piece. Inputs' values are no part of it.
    std::string text() { return page().text("\n"); }
    std::string textOf(Locator const& component);
    /// An input's text, a list's chosen entry, or "1" or "0" for a box.
    std::string valueOf(Locator const& input);
    Texts optionsOf(Locator const& list);
    Texts menuEntries(std::string const& group);
    /// From the bottom to the top.
    Texts windowTitles();
    /// Whether the page shows such a component, button or tab.
    bool has(Locator const& what);
    bool isInvalid(Locator const& input);
    bool isEnabled(Locator const& control);

    /// The component itself, whose type the caller knows. For a caption it is what follows the label.
    template <typename T = Component>
    T* find(Locator const& component) {
        return static_cast<T*>(findComponent(component));
    }

protected:
    HtmlNode& searchArea(Locator const& locator);
    bool activate(HtmlNode const& element);
    void enter(HtmlNode const& input, std::string const& value);
    void setTicked(HtmlNode& box, bool ticked);

private:
    /// Fails the test and gives an empty element when there is none.
    HtmlNode& require(Locator const& locator, HtmlNode::Predicate const& isOfKind);
    HtmlNode& requireTable(Locator const& table);
    HtmlNode& requireRow(std::string const& cell, Locator const& table);
    std::vector<HtmlNode*> menuItems(std::string const& group);
    Component* findComponent(Locator const& component);

    std::string ownerId(HtmlNode const& element);

    HtmlNode missing_;
};

}  // namespace varnel::test
