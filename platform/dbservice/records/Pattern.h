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

}  // namespace varnel::db
