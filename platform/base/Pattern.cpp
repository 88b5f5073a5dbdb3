/*
 * Searches text with RE2 and keeps the compiled patterns in a map of the calling thread, which
 * needs no lock but grows with every new pattern.
 */
#include "platform/base/Pattern.h"

#include <re2/re2.h>

#include <map>
#include <string>

namespace varnel {

bool regExpMatch(std::string_view text, std::string_view pattern) {
    thread_local std::map<std::string, RE2, std::less<>> compiled;
    auto entry = compiled.find(pattern);
    if (entry == compiled.end())
        entry = compiled.try_emplace(std::string(pattern), std::string(pattern)).first;
    return RE2::PartialMatch(re2::StringPiece(text.data(), text.size()), entry->second);
}

}  // namespace varnel
