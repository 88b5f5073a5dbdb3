#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace varnel {

/// A short name for a text, safe in an attribute and a URL. It tells texts apart; it keeps no secret.
std::string fingerprint(std::string_view text);

/// Names the entries of a list, in order, by what they are instead of where they stand. The browser refers to an entry
/// by its key, so a list that has changed since it was drawn can never make a click hit a neighbour.
class EntryKeys {
public:
    std::string next(std::uint32_t id, std::string_view text);

private:
    std::unordered_map<std::string, int> occurrences_;
};

}  // namespace varnel
