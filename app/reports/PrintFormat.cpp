#include "app/reports/PrintFormat.h"

#include "app/records/settings/Template.h"
#include "app/reports/Csv.h"
#include "platform/base/Encoding.h"
#include "platform/servlet/Http.h"

namespace varnel {
namespace {

constexpr char kMarker = '%';
constexpr std::string_view kCsvTemplate = Template::kPredefinedNames.front();
constexpr std::string_view kCsvSeparators = ";,\t";
constexpr std::string_view kXml = "application/xml; charset=utf-8";

/// By extension. Any other makes plain text, in which nothing needs escaping.
constexpr std::pair<std::string_view, std::string_view> kContentTypes[] = {
    {"html", contenttype::html}, {"htm", contenttype::html}, {"xhtml", kXml}, {"xml", kXml}, {"svg", kXml},
    {"csv", contenttype::csv},
};

template <typename Escape>
StringMap escaped(StringMap values, Escape escape) {
    for (auto& [name, value] : values)
        value = escape(value);
    return values;
}

/// Those that the row uses; for a row of a single field, all that a spreadsheet might split it at.
std::string separatorsOf(std::string_view row) {
    std::string used(kCsvSeparators);
    std::erase_if(used, [row](char separator) { return row.find(separator) == row.npos; });
    return used.empty() ? std::string(kCsvSeparators) : used;
}

}  // namespace

PrintFormat::PrintFormat(Template const& source)
    : row_(source.getRow()), extension_(trim(source.getFileExt(), " .")), contentType_(contenttype::plain) {
    if (extension_.empty())
        extension_ = source.getName() == kCsvTemplate ? "csv" : "html";
    for (auto const& [extension, type] : kContentTypes) {
        if (equalsIgnoringCase(extension, extension_))
            contentType_ = type;
    }
}

bool PrintFormat::uses(std::string const& fieldName) const {
    return row_.find(kMarker + fieldName + kMarker) != std::string::npos;
}

std::string PrintFormat::fillRow(StringMap const& values) const {
    if (contentType_ == contenttype::csv)
        return fillCsvRow(values);
    return replaceVals(row_, contentType_ == contenttype::plain ? values : escaped(values, escapeHtml), kMarker);
}

std::string PrintFormat::fillCsvRow(StringMap const& values) const {
    std::string const separators = separatorsOf(row_);
    StringMap const bare = escaped(values, [&](std::string_view value) { return csvField(value, separators); });
    StringMap const quoted = escaped(values, csvBetweenQuotes);

    // The template may put fields in quotes itself: every second piece then stands between two.
    std::string row;
    bool inQuotes = false;
    for (std::string_view const piece : split(row_, '"')) {
        row.append(replaceVals(piece, inQuotes ? quoted : bare, kMarker)).push_back('"');
        inQuotes = !inQuotes;
    }
    row.pop_back();
    return row;
}

}  // namespace varnel
