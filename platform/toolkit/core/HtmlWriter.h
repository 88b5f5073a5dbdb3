#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace varnel {

/// Writes markup. Every text and attribute value is escaped here; tag and attribute names are the program's own.
class HtmlWriter {
public:
    /// What holds for the part of the tree that is being written.
    struct Mode {
        std::uint64_t knownRevision = 0;  ///< The browser has all that was drawn up to this revision.
        bool displayOnly = false;         ///< Components live for this drawing alone, so they get no ids.
    };

    /// Begins an element, to which attributes may then be added. A void element is not closed.
    HtmlWriter& open(std::string_view tag);
    HtmlWriter& open(std::string_view tag, std::string_view cssClass) { return open(tag).attribute("class", cssClass); }
    HtmlWriter& attribute(std::string_view name, std::string_view value);
    HtmlWriter& attribute(std::string_view name, std::uint64_t value) { return attribute(name, std::to_string(value)); }
    /// Leaves the attribute out when the value is empty.
    HtmlWriter& optionalAttribute(std::string_view name, std::string_view value);
    /// An attribute that is either there or not.
    HtmlWriter& flag(std::string_view name, bool present = true);
    HtmlWriter& text(std::string_view content);
    HtmlWriter& close(std::string_view tag);

    Mode getMode() const { return mode_; }
    void setMode(Mode mode) { mode_ = mode; }

    /// Hands over all that was written.
    std::string take();

private:
    void endStartTag();

    std::string html_;
    bool inStartTag_ = false;
    Mode mode_;
};

}  // namespace varnel
