/*
 * Turns one value at a time into text for a CSV field; csvField() puts its outer quotes around
 * what csvBetweenQuotes() makes.
 */
#include "app/reports/Csv.h"

namespace varnel {
namespace {

constexpr std::string_view kFormulaStarts = "=+-@\t\r";
constexpr std::string_view kAlwaysQuoted = "\"\r\n";

}  // namespace

std::string csvField(std::string_view value, std::string_view separators) {
    auto const holds = [value](std::string_view characters) { return value.find_first_of(characters) != value.npos; };
    // With ';' as the separator, =1;2 becomes "'=1;2" and a"b becomes "a""b".
    return holds(separators) || holds(kAlwaysQuoted) ? '"' + csvBetweenQuotes(value) + '"' : csvBetweenQuotes(value);
}

std::string csvBetweenQuotes(std::string_view value) {
    std::string text;
    if (!value.empty() && kFormulaStarts.find(value.front()) != kFormulaStarts.npos)
        text += '\'';
    for (char const c : value) {
        if (c == '"')
            text += '"';
        text += c;
    }
    return text;
}

}  // namespace varnel
