#pragma once

#include <string>
#include <string_view>

namespace varnel {

// Values for spreadsheets. Subscribers choose some of them, so one that would be read as a formula gets an apostrophe
// before it.

/// A whole field, in quotes if it holds one of the separators, a quote or a line end.
std::string csvField(std::string_view value, std::string_view separators);

/// A value for a place between quotes that are already there.
std::string csvBetweenQuotes(std::string_view value);

}  // namespace varnel
