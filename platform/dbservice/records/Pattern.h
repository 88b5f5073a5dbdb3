#pragma once

#include <string>
#include <string_view>

namespace varnel::db {

/// A pattern in which only '%' is special and case is ignored, as SQLite takes it: `column OPERATION ? SUFFIX`.
struct Pattern {
    explicit Pattern(std::string_view text);

    std::string_view operation;
    std::string argument;
    std::string_view suffix;
};

/// A query of a trigram index that ignores case, which every text that matches the pattern also matches: each run of
/// at least three ASCII characters between the '%' signs must be in it. Empty when there is no such run, since a
/// shorter piece is not in such an index; then the pattern has to be tried on every text.
std::string trigramQuery(std::string_view pattern);

}  // namespace varnel::db
