#include "tests/support/toolkit/TestBrowser.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace varnel::test {
namespace {

bool isComponent(HtmlNode const& node) {
    return node.get("id").starts_with('c');
}

bool isButton(HtmlNode const& node) {
    return node.tag == "button" && !node.hasClass("menu-item");
}

bool isText(HtmlNode const& node) {
    return node.hasClass("text-field") || node.tag == "textarea";
}

bool isList(HtmlNode const& node) {
    return node.tag == "select";
}

bool isToggle(HtmlNode const& node) {
    return node.hasClass("toggle");
}

bool isInput(HtmlNode const& node) {
    return isText(node) || isList(node) || isToggle(node);
}

/// The element that takes the input: a toggle's lies inside its label.
HtmlNode& controlOf(HtmlNode& node) {
    return isToggle(node) ? node.children.front() : node;
}

Texts textsOf(std::vector<HtmlNode*> const& nodes) {
    Texts texts;
    for (HtmlNode const* node : nodes)
        texts.push_back(node->text());
    return texts;
}

Texts cellsOf(HtmlNode& row) {
    return textsOf(row.findAll([](HtmlNode const& node) { return node.tag == "td" && !node.hasClass("select-cell"); }));
}

std::vector<HtmlNode*> rowsOf(HtmlNode& table) {
    return table.findAll([](HtmlNode const& node) { return node.tag == "tr" && node.has("id"); });
}

Component* findInTree(Component& component, std::string const& elementId) {
    if (component.getElementId() == elementId)
        return &component;
    for (auto const& child : component.getChildren()) {
        if (Component* found = findInTree(*child, elementId))
            return found;
    }
    return nullptr;
}

}  // namespace

HtmlNode& TestBrowser::searchArea(Locator const& locator) {
    auto const dialogs = page().findTags("dialog");
    return dialogs.empty() || !locator.getElementId().empty() ? page() : *dialogs.back();
}

HtmlNode& TestBrowser::require(Locator const& locator, HtmlNode::Predicate const& isOfKind) {
    if (HtmlNode* found = locator.find(searchArea(locator), isOfKind))
        return *found;
    ADD_FAILURE() << "nothing suitable is called " << locator.describe() << " in: " << searchArea(locator).text(" | ");
    return missing_ = {};
}

std::string TestBrowser::ownerId(HtmlNode const& element) {
    std::string owner;
    auto const isElement = [&](HtmlNode const& node) { return &node == &element; };
    for (HtmlNode* component : page().findAll(isComponent)) {
        if (!component->findAll(isElement).empty())
            owner = component->get("id");
    }
    return owner;
}

bool TestBrowser::activate(HtmlNode const& element) {
    return element.has("data-action") && sendEvents(ownerId(element) + ':' + element.get("data-action"));
}

void TestBrowser::enter(HtmlNode const& input, std::string const& value) {
    holdInput(ownerId(input) + ':' + input.get("data-input") + ':' + value);
    if (input.has("data-eager"))
        sendEvents();
}

void TestBrowser::setTicked(HtmlNode& box, bool ticked) {
    box.attributes.erase("checked");
    if (ticked)
        box.attributes["checked"];
    enter(box, ticked ? "1" : "0");
}

bool TestBrowser::click(Locator const& button) {
    if (std::string const& id = button.getElementId(); !id.empty() && !page().findId(id))
        return sendEvents(id + "::");
    return activate(require(button, isButton));
}

void TestBrowser::type(Locator const& input, std::string const& text) {
    HtmlNode& field = require(input, isText);
    field.attributes["value"] = text;
    enter(field, text);
}

bool TestBrowser::pressEnter(Locator const& input) {
    return sendEvents(require(input, isText).get("id") + "::");
}

void TestBrowser::tick(Locator const& box, bool ticked) {
    setTicked(controlOf(require(box, isToggle)), ticked);
}

void TestBrowser::choose(Locator const& list, std::string const& entry) {
    HtmlNode& select = require(list, isList);
    auto const chosen = std::ranges::find_if(select.children, [&](HtmlNode const& option) {
        return !option.has("hidden") && readsAs(option.text(), entry);
    });
    ASSERT_TRUE(chosen != select.children.end()) << '"' << entry << "\" is none of: " << select.text(" | ");
    for (HtmlNode& option : select.children)
        option.attributes.erase("selected");
    chosen->attributes["selected"];
    enter(select, chosen->get("value"));
}

std::vector<HtmlNode*> TestBrowser::menuItems(std::string const& group) {
    HtmlNode* const menu =
        Locator(group).find(searchArea({}), [](HtmlNode const& node) { return node.hasClass("menu"); });
    return menu ? menu->findTags("button") : std::vector<HtmlNode*>();
}

Texts TestBrowser::menuEntries(std::string const& group) {
    return textsOf(menuItems(group));
}

bool TestBrowser::pickMenu(std::string const& group, std::string const& entry) {
    for (HtmlNode const* item : menuItems(group)) {
        if (readsAs(item->text(), entry))
            return activate(*item);
    }
    ADD_FAILURE() << "no menu " << group << " has the entry " << entry << " in: " << searchArea({}).text(" | ");
    return false;
}

bool TestBrowser::closeWindow() {
    return click(byClass("close-button"));
}

void TestBrowser::upload(std::string const& fileName, std::string const& contents, Locator const& field) {
    std::string const id = require(field, [](HtmlNode const& node) { return node.hasClass("upload-field"); }).get("id");
    sendEvents(id + ':' + std::to_string(contents.size()) + ':' + fileName);
    if (HtmlNode const* redrawn = page().findId(id); redrawn && redrawn->has("data-upload"))
        post(redrawn->get("data-upload"), contents);
}

HtmlNode& TestBrowser::requireTable(Locator const& table) {
    return require(table, [](HtmlNode const& node) { return node.hasClass("table"); });
}

HtmlNode& TestBrowser::requireRow(std::string const& cell, Locator const& table) {
    for (HtmlNode* row : rowsOf(requireTable(table))) {
        if (std::ranges::count(cellsOf(*row), cell) > 0)
            return *row;
    }
    ADD_FAILURE() << "no row has the cell \"" << cell << "\" in: " << requireTable(table).text(" | ");
    return missing_ = {};
}

bool TestBrowser::clickRow(std::string const& cell, Locator const& table) {
    return activate(requireRow(cell, table));
}

void TestBrowser::selectRow(std::string const& cell, bool selected, Locator const& table) {
    auto const boxes = requireRow(cell, table).findTags("input");
    ASSERT_FALSE(boxes.empty()) << "the row has no select box";
    setTicked(*boxes.front(), selected);
}

void TestBrowser::selectAllRows(bool selected, Locator const& table) {
    auto const boxes =
        requireTable(table).findAll([](HtmlNode const& node) { return node.get("data-input") == "all"; });
    ASSERT_FALSE(boxes.empty()) << "the header has no select box";
    setTicked(*boxes.front(), selected);
}

Texts TestBrowser::headers(Locator const& table) {
    return textsOf(requireTable(table).findTags("th"));
}

std::vector<Texts> TestBrowser::rows(Locator const& table) {
    std::vector<Texts> cells;
    for (HtmlNode* row : rowsOf(requireTable(table)))
        cells.push_back(cellsOf(*row));
    return cells;
}

Texts TestBrowser::column(std::string const& header, Locator const& table) {
    Texts const names = headers(table);
    auto const name = std::ranges::find_if(names, [&](std::string const& each) { return readsAs(each, header); });
    Texts cells;
    if (name == names.end()) {
        ADD_FAILURE() << '"' << header << "\" is none of " << testing::PrintToString(names);
        return cells;
    }
    for (Texts const& row : rows(table))
        cells.push_back(row[name - names.begin()]);
    return cells;
}

std::string TestBrowser::textOf(Locator const& component) {
    return require(component, isComponent).text();
}

std::string TestBrowser::valueOf(Locator const& input) {
    HtmlNode& element = require(input, isInput);
    if (isToggle(element))
        return controlOf(element).has("checked") ? "1" : "0";
    if (!isList(element))
        return element.has("value") ? element.get("value") : element.text();
    auto const chosen = element.findAll([](HtmlNode const& option) { return option.has("selected"); });
    return chosen.empty() ? std::string() : chosen.front()->text();
}

Texts TestBrowser::optionsOf(Locator const& list) {
    return textsOf(require(list, isList).findAll([](HtmlNode const& node) {
        return node.tag == "option" && !node.has("hidden");
    }));
}

Texts TestBrowser::windowTitles() {
    Texts titles;
    for (HtmlNode* dialog : page().findTags("dialog")) {
        auto const headings = dialog->findAll([](HtmlNode const& node) { return node.hasClass("window-title"); });
        titles.push_back(headings.empty() ? std::string() : headings.front()->text());
    }
    return titles;
}

bool TestBrowser::has(Locator const& what) {
    return what.find(searchArea(what), [](HtmlNode const& node) { return isComponent(node) || isButton(node); });
}

bool TestBrowser::isInvalid(Locator const& input) {
    return require(input, isInput).has("aria-invalid");
}

bool TestBrowser::isEnabled(Locator const& control) {
    return !controlOf(require(control, [](HtmlNode const& node) {
                return isInput(node) || isButton(node);
            })).has("disabled");
}

Component* TestBrowser::findComponent(Locator const& component) {
    // Looking is not acting, so what lies under a window pane is found too.
    HtmlNode const* const inFront = component.find(searchArea(component), isComponent);
    HtmlNode const* const element = inFront ? inFront : component.find(page(), isComponent);
    std::string const id = (element ? *element : require(component, isComponent)).get("id");
    return application() ? findInTree(application()->getDefaultWindow(), id) : nullptr;
}

}  // namespace varnel::test
