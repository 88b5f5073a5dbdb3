#pragma once

#include <string>
#include <utility>
#include <vector>

namespace varnel {

/// A fragment of markup for a document that a service writes. Attribute values are escaped.
class XMLNode {
public:
    explicit XMLNode(std::string name) : name_(std::move(name)) {}

    XMLNode& setAttribute(std::string name, std::string value);
    XMLNode& add(XMLNode child);

    std::string render() const;

private:
    std::string name_;
    std::vector<std::pair<std::string, std::string>> attributes_;
    std::vector<XMLNode> children_;
};

}  // namespace varnel
