/*
 * Converts between the stored text of the tables' columns and a map from each table to its field
 * ids.
 */
#include "app/settings/ColumnOrder.h"

#include <fmt/format.h>

#include "app/core/access/Actions.h"
#include "platform/base/ValueTexts.h"

namespace varnel {
namespace {

/// The pages from here on have no table of their own.
constexpr std::uint32_t kFirstPageWithoutTable = page::settings;

}  // namespace

void parsStrToVect(std::string_view text, ColumnMap& columns) {
    std::uint32_t table = 0;
    std::vector<std::uint32_t> fields;
    // A separator closes the number before it, so what follows the last one is ignored:
    // "2:101,205;17:1" sets table 2 but not 17.
    for (std::size_t end; (end = text.find_first_of(":,;")) != std::string_view::npos; text.remove_prefix(end + 1)) {
        auto const number = str2u(text.substr(0, end));
        if (text[end] == ':')
            table = number.value_or(kNoId);
        else if (number)
            fields.push_back(*number);

        if (text[end] == ';') {
            if (table < kFirstPageWithoutTable)
                columns[table] = fields;
            fields.clear();
        }
    }
}

std::string mapVecToString(ColumnMap const& columns) {
    std::string text;
    for (auto const& [table, fields] : columns) {
        // Even the last table needs its semicolon, as the parser stores a list only when it meets
        // one.
        if (!fields.empty())
            text += fmt::format("{}:{};", table, fmt::join(fields, ","));
    }
    return text;
}

}  // namespace varnel
