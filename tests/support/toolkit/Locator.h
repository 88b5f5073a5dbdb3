#pragma once

#include <string>
#include <vector>

#include "platform/toolkit/core/Component.h"
#include "tests/support/toolkit/HtmlNode.h"

namespace varnel::test {

/// Says which element of a page a test means: a component, a class, or what the user would call it.
class Locator {
public:
    /// The first that suits the operation.
    Locator() = default;
    /// By its own text or tool tip, or by the label before it. Case and a final colon do not count.
    Locator(std::string name) : name_(std::move(name)) {}
    Locator(char const* name) : name_(name) {}
    Locator(Component const* component) : elementId_(component ? component->getElementId() : "null") {}
    template <typename T>
    Locator(Reference<T> const& component) : Locator(component.get()) {}

    /// Of several matches, that one; they count from 0.
    Locator nth(std::size_t index) const;

    /// The elements of a kind that it names, or that stand within what it names.
    std::vector<HtmlNode*> findAll(HtmlNode& root, HtmlNode::Predicate const& isOfKind) const;
    /// Null when there is none.
    HtmlNode* find(HtmlNode& root, HtmlNode::Predicate const& isOfKind) const;

    /// Empty unless it names a component.
    std::string const& getElementId() const { return elementId_; }
    std::string describe() const;

private:
    friend Locator byClass(std::string name);

    std::vector<HtmlNode*> findNamed(HtmlNode& root, HtmlNode::Predicate const& isOfKind) const;

    std::string name_;
    std::string className_;
    std::string elementId_;
    std::size_t index_ = 0;
};

/// By `getClass()` or by style name.
Locator byClass(std::string name);

/// Whether two texts are the same to a reader: case, blanks around them and a final colon aside.
bool readsAs(std::string_view text, std::string_view name);

}  // namespace varnel::test
