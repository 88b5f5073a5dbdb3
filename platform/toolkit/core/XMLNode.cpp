/*
 * Builds markup as a tree of nodes, each holding its attributes and owning its children by value.
 * Rendering recurses depth first and joins strings.
 */
#include "platform/toolkit/core/XMLNode.h"

#include <algorithm>

#include "platform/toolkit/core/HtmlWriter.h"

namespace varnel {

XMLNode& XMLNode::setAttribute(std::string name, std::string value) {
    // Names stay unique: a name set again loses its old value and moves to the end.
    std::erase_if(attributes_, [&](auto const& attribute) { return attribute.first == name; });
    attributes_.emplace_back(std::move(name), std::move(value));
    return *this;
}

XMLNode& XMLNode::add(XMLNode child) {
    children_.push_back(std::move(child));
    return *this;
}

std::string XMLNode::render() const {
    HtmlWriter startTag;
    startTag.open(name_);
    for (auto const& [name, value] : attributes_)
        startTag.attribute(name, value);

    std::string markup = startTag.take();
    for (XMLNode const& child : children_)
        markup += child.render();
    // A node without children still gets an end tag, as in "<a></a>".
    return markup + "</" + name_ + '>';
}

}  // namespace varnel
