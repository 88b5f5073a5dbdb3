#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Strings.h"

namespace varnel::test {

/// An element or a piece of text. It reads the markup that the toolkit writes, and no other.
struct HtmlNode {
    using Predicate = std::function<bool(HtmlNode const&)>;

    std::string tag;  ///< Empty for text.
    std::string content;
    StringMap attributes;
    std::vector<HtmlNode> children;

    /// A nameless root that holds the markup's elements.
    static HtmlNode parse(std::string_view markup);

    bool has(std::string_view attribute) const { return attributes.contains(attribute); }
    /// Empty when absent.
    std::string get(std::string_view attribute) const;
    bool hasClass(std::string_view name) const;
    /// All the text in it, with `separator` between the pieces.
    std::string text(std::string_view separator = " ") const;

    /// The matching elements, itself included, in the order of the page.
    std::vector<HtmlNode*> findAll(Predicate const& matches);
    std::vector<HtmlNode*> findTags(std::string_view name);
    /// Null when there is none.
    HtmlNode* findId(std::string_view id);
};

}  // namespace varnel::test
