#include "tests/support/toolkit/Locator.h"

#include <algorithm>

namespace varnel::test {
namespace {

bool isLabel(HtmlNode const& node) {
    return node.hasClass("label");
}

void appendNew(std::vector<HtmlNode*>& all, std::vector<HtmlNode*> const& more) {
    for (HtmlNode* node : more) {
        if (std::ranges::count(all, node) == 0)
            all.push_back(node);
    }
}

}  // namespace

bool readsAs(std::string_view text, std::string_view name) {
    return equalsIgnoringCase(trim(text, " :"), trim(name, " :"));
}

Locator byClass(std::string name) {
    Locator locator;
    locator.className_ = std::move(name);
    return locator;
}

Locator Locator::nth(std::size_t index) const {
    Locator locator = *this;
    locator.index_ = index;
    return locator;
}

std::vector<HtmlNode*> Locator::findAll(HtmlNode& root, HtmlNode::Predicate const& isOfKind) const {
    if (!name_.empty())
        return findNamed(root, isOfKind);

    auto const isMeant = [&](HtmlNode const& node) {
        return (className_.empty() || node.hasClass(className_)) &&
               (elementId_.empty() || node.get("id") == elementId_);
    };
    std::vector<HtmlNode*> found;
    for (HtmlNode* meant : root.findAll(isMeant))
        appendNew(found, isOfKind(*meant) ? std::vector{meant} : meant->findAll(isOfKind));
    return found;
}

std::vector<HtmlNode*> Locator::findNamed(HtmlNode& root, HtmlNode::Predicate const& isOfKind) const {
    std::vector<HtmlNode*> found = root.findAll([&](HtmlNode const& node) {
        bool const hasName = node.tag == "button" || node.tag == "a" || node.hasClass("toggle");
        return isOfKind(node) && ((hasName && readsAs(node.text(), name_)) || readsAs(node.get("title"), name_) ||
                                  readsAs(node.get("aria-label"), name_) || readsAs(node.get("placeholder"), name_));
    });

    // What follows such a label in its container, up to the next label.
    for (HtmlNode* container : root.findAll([](HtmlNode const& node) { return !node.children.empty(); })) {
        bool follows = false;
        bool labelCounts = true;
        for (HtmlNode& child : container->children) {
            if (isLabel(child) && labelCounts && readsAs(child.text(), name_)) {
                follows = true;
                labelCounts = false;
            } else if (follows) {
                appendNew(found, isOfKind(child) ? std::vector{&child} : child.findAll(isOfKind));
                follows = !isLabel(child);
                labelCounts = !follows;
            }
        }
    }
    return found;
}

HtmlNode* Locator::find(HtmlNode& root, HtmlNode::Predicate const& isOfKind) const {
    auto const found = findAll(root, isOfKind);
    return index_ < found.size() ? found[index_] : nullptr;
}

std::string Locator::describe() const {
    return '"' + name_ + className_ + elementId_ + "\" #" + std::to_string(index_);
}

}  // namespace varnel::test
