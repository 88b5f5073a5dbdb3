/*
 * Parses markup into a tree of nodes and searches it. The parsing helpers share one `string_view`
 * by reference as their cursor, and each removes what it has read. `readChildren` calls itself for
 * nested elements, and text becomes a node with an empty tag. The searches all go through
 * `findAll`, which walks the tree in document order.
 */
#include "tests/support/toolkit/HtmlNode.h"

#include <algorithm>

namespace varnel::test {
namespace {

// Elements without a closing tag. One that is missing here would swallow its following siblings as
// children.
constexpr std::string_view kVoidTags[] = {"!doctype", "input", "link", "meta"};
constexpr std::pair<std::string_view, char> kEntities[] = {
    {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&#39;", '\''}};

// Goes over the text once, so "&amp;lt;" becomes "&lt;" and not "<". An entity that is not in the
// table is copied as it stands.
std::string unescape(std::string_view text) {
    std::string plain;
    while (!text.empty()) {
        auto const* const entity =
            std::ranges::find_if(kEntities, [&](auto const& each) { return text.starts_with(each.first); });
        bool const isEntity = entity != std::end(kEntities);
        plain += isEntity ? entity->second : text.front();
        text.remove_prefix(isEntity ? entity->first.size() : 1);
    }
    return plain;
}

bool skip(std::string_view& markup, std::string_view prefix) {
    bool const found = markup.starts_with(prefix);
    markup.remove_prefix(found ? prefix.size() : 0);
    return found;
}

std::string_view takeUntil(std::string_view& markup, std::string_view stops) {
    // The stop character is left for the caller. If there is none, everything that remains is
    // taken.
    std::string_view const taken = markup.substr(0, markup.find_first_of(stops));
    markup.remove_prefix(taken.size());
    return taken;
}

void readAttributes(std::string_view& markup, HtmlNode& element) {
    while (skip(markup, " ")) {
        // Naming the attribute creates its entry, so one without a value, such as "checked", is
        // present with an empty string.
        std::string& value = element.attributes[std::string(takeUntil(markup, " =>"))];
        if (skip(markup, "=\"")) {
            // Only the closing quote ends the value, so spaces and ">" within it are kept.
            value = unescape(takeUntil(markup, "\""));
            skip(markup, "\"");
        }
    }
    skip(markup, ">");
}

void readChildren(std::string_view& markup, HtmlNode& parent) {
    // The test also consumes the parent's closing tag. The root has an empty tag, so its children
    // normally run to the end of the markup.
    while (!markup.empty() && !skip(markup, "</" + parent.tag + '>')) {
        // The reference stays valid through the recursion, which adds to this node's children and
        // not to the parent's.
        HtmlNode& node = parent.children.emplace_back();
        if (!skip(markup, "<")) {
            node.content = unescape(takeUntil(markup, "<"));
            continue;
        }
        node.tag = takeUntil(markup, " >");
        readAttributes(markup, node);
        // HTML ignores a line break directly after this opening tag, so it is not part of the
        // text.
        if (node.tag == "textarea")
            skip(markup, "\n");
        if (std::ranges::count(kVoidTags, node.tag) == 0)
            readChildren(markup, node);
    }
}

void collect(HtmlNode& node, HtmlNode::Predicate const& matches, std::vector<HtmlNode*>& found) {
    // Leaves out text nodes and the root, whose tags are empty.
    if (!node.tag.empty() && matches(node))
        found.push_back(&node);
    for (HtmlNode& child : node.children)
        collect(child, matches, found);
}

}  // namespace

HtmlNode HtmlNode::parse(std::string_view markup) {
    HtmlNode root;
    readChildren(markup, root);
    return root;
}

std::string HtmlNode::get(std::string_view attribute) const {
    auto const entry = attributes.find(attribute);
    return entry == attributes.end() ? std::string() : entry->second;
}

bool HtmlNode::hasClass(std::string_view name) const {
    std::string const classes = get("class");
    // Compares whole names, so "button" does not match the class "button-row".
    return std::ranges::count(split(classes, ' '), name) > 0;
}

std::string HtmlNode::text(std::string_view separator) const {
    std::string all = content;
    for (HtmlNode const& child : children)
        appendJoined(all, separator, child.text(separator));
    return all;
}

// The pointers lead into this tree, and hold only while it lives and its children are not changed.
std::vector<HtmlNode*> HtmlNode::findAll(Predicate const& matches) {
    std::vector<HtmlNode*> found;
    collect(*this, matches, found);
    return found;
}

std::vector<HtmlNode*> HtmlNode::findTags(std::string_view name) {
    return findAll([&](HtmlNode const& node) { return node.tag == name; });
}

HtmlNode* HtmlNode::findId(std::string_view id) {
    auto const found = findAll([&](HtmlNode const& node) { return node.get("id") == id; });
    // The first in document order if several elements share the id.
    return found.empty() ? nullptr : found.front();
}

}  // namespace varnel::test
