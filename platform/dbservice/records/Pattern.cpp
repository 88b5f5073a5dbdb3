#include "platform/dbservice/records/Pattern.h"

#include <fmt/core.h>

#include <algorithm>
#include <climits>
#include <clocale>
#include <cwchar>
#include <cwctype>
#include <optional>
#include <set>

namespace varnel::db {
namespace {

std::string toLike(std::string_view text) {
    std::string escaped;
    for (char const c : text) {
        if (c == '_' || c == '\\')
            escaped += '\\';
        escaped += c;
    }
    return escaped;
}

/// A set of the character in both its cases, in which it is no longer special.
std::string eitherCase(wchar_t character) {
    if (character == L'^')
        return "^";
    auto const given = static_cast<wint_t>(character);
    std::string set = "[";
    for (wint_t const each : std::set{given, std::towlower(given), std::towupper(given)}) {
        char bytes[MB_LEN_MAX];
        std::mbstate_t state{};
        set.append(bytes, std::wcrtomb(bytes, static_cast<wchar_t>(each), &state));
    }
    return set + ']';
}

/// Needs a UTF-8 locale. Nothing when the text is not UTF-8.
std::optional<std::string> toGlob(std::string_view text) {
    std::string glob;
    for (std::mbstate_t state{}; !text.empty();) {
        wchar_t character = 0;
        std::size_t const size = std::mbrtowc(&character, text.data(), text.size(), &state);
        if (size == 0 || size > text.size())
            return std::nullopt;
        glob += character == L'%' ? "*" : eitherCase(character);
        text.remove_prefix(size);
    }
    return glob;
}

/// The index folds the case of every letter; LIKE and the sets of either case fold only those of ASCII letters the same
/// way for certain, so only these are looked up.
bool isLookedUp(char c) {
    return c != '%' && static_cast<unsigned char>(c) <= SCHAR_MAX;
}

constexpr std::size_t kTrigram = 3;

}  // namespace

std::string trigramQuery(std::string_view pattern) {
    std::string query;
    for (auto start = pattern.begin(); start != pattern.end();) {
        start = std::find_if(start, pattern.end(), isLookedUp);
        auto const end = std::find_if_not(start, pattern.end(), isLookedUp);
        if (static_cast<std::size_t>(end - start) >= kTrigram) {
            std::string phrase;
            for (char const c : std::string_view(start, end))
                phrase += c == '"' ? std::string(2, c) : std::string(1, c);
            query += fmt::format("{}\"{}\"", query.empty() ? "" : " AND ", phrase);
        }
        start = end;
    }
    return query;
}

Pattern::Pattern(std::string_view text) : operation("LIKE"), argument(toLike(text)), suffix("ESCAPE '\\'") {
    // LIKE is the faster, but knows the cases of ASCII letters only.
    static locale_t const utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
    if (!utf8 || std::ranges::all_of(text, [](unsigned char c) { return c <= SCHAR_MAX; }))
        return;

    locale_t const usual = uselocale(utf8);
    if (std::optional<std::string> glob = toGlob(text)) {
        operation = "GLOB";
        argument = std::move(*glob);
        suffix = {};
    }
    uselocale(usual);
}

}  // namespace varnel::db
