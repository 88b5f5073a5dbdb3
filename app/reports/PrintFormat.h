#pragma once

#include <string>

#include "platform/base/Strings.h"

namespace varnel {

class Template;

/// The kind of document that a template makes, which its file extension tells, and how values are written into it.
class PrintFormat {
public:
    explicit PrintFormat(Template const& source);

    /// Never empty.
    std::string const& getFileExt() const { return extension_; }
    std::string_view getContentType() const { return contentType_; }

    /// Whether the row has a placeholder for that field.
    bool uses(std::string const& fieldName) const;
    /// The template's row with the values in place, escaped so that none can pass for a part of the template.
    std::string fillRow(StringMap const& values) const;

private:
    std::string fillCsvRow(StringMap const& values) const;

    std::string row_;
    std::string extension_;
    std::string_view contentType_;
};

}  // namespace varnel
