#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// The setting that holds the tables' columns. "2:101,205;17:1;" shows fields 101 and 205 in table 2, and 1 in table 17.

namespace varnel {

/// The field ids of each table's columns, by its page id. An empty list stands for the default columns.
using ColumnMap = std::map<std::uint32_t, std::vector<std::uint32_t>>;

/// Takes in the tables that the text names and keeps the others. No text is refused: what makes no sense is skipped.
void parsStrToVect(std::string_view text, ColumnMap& columns);

std::string mapVecToString(ColumnMap const& columns);

}  // namespace varnel
