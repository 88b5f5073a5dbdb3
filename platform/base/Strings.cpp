/*
 * Holds the text helpers that the parsers and formatters build on. Letter case and names are
 * judged by ASCII alone, whatever the locale, and characters are counted by their UTF-8 lead
 * bytes. Functions that return views point into the caller's text, which must outlive them.
 */
#include "platform/base/Strings.h"

#include <algorithm>

namespace varnel {
namespace {

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool isNameCharacter(char c) {
    return (lower(c) >= 'a' && lower(c) <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

bool startsCharacter(char byte) {
    // UTF-8 continuation bytes have the form 10xxxxxx; any other byte begins a character.
    return (static_cast<unsigned char>(byte) & 0xc0) != 0x80;
}

}  // namespace

std::string_view trim(std::string_view text, std::string_view characters) {
    auto const first = text.find_first_not_of(characters);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(characters) - first + 1);
}

std::string str2lower(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(), lower);
    return result;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) { return lower(x) == lower(y); });
}

std::string replaceChar(std::string_view text, char from, char to) {
    std::string result(text);
    std::replace(result.begin(), result.end(), from, to);
    return result;
}

// There is always one piece more than there are separators: "a..b" gives "a", "" and "b", and an
// empty text gives one empty piece. Callers may therefore use the first piece unchecked.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    for (auto end = text.find(separator); end != std::string_view::npos; end = text.find(separator)) {
        pieces.push_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    pieces.push_back(text);
    return pieces;
}

void appendJoined(std::string& text, std::string_view separator, std::string_view part) {
    if (!text.empty() && !part.empty())
        text += separator;
    text += part;
}

std::size_t characterCount(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), startsCharacter));
}

std::string_view firstCharacters(std::string_view text, std::size_t count) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Counts down at lead bytes only and cuts before the first character too many, so no
        // character is split. With a count of 2, "añb" is cut at byte 3, after both bytes of "ñ".
        if (startsCharacter(text[i]) && count-- == 0)
            return text.substr(0, i);
    }
    return text;
}

std::string replaceVals(std::string_view text, StringMap const& values, char marker) {
    bool const isClosed = marker == '%';
    std::string result;
    for (auto start = text.find(marker); start != std::string_view::npos; start = text.find(marker)) {
        result += text.substr(0, start);
        text.remove_prefix(start + 1);

        std::string_view const name(text.begin(), std::find_if_not(text.begin(), text.end(), isNameCharacter));
        auto const value = values.find(name);
        if (value == values.end() || (isClosed && !text.substr(name.size()).starts_with(marker))) {
            // Only the marker has been consumed, so the scan resumes right behind it and a later
            // marker can still open a placeholder. With n set to 3, "50% of %n%" becomes "50% of
            // 3".
            result += marker;
            continue;
        }
        result += value->second;
        text.remove_prefix(name.size() + (isClosed ? 1 : 0));
    }
    return result += text;
}

}  // namespace varnel
