#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

// Lines for the operator. One that cannot be written is dropped: a closed terminal is no reason to stop serving.

namespace varnel::cli {

inline void announce(std::string const& text) {
    std::puts(text.c_str());
    std::fflush(stdout);
}

inline void complain(std::string_view line) {
    std::fprintf(stderr, "varnel: %.*s\n", static_cast<int>(line.size()), line.data());
}

/// Complains, and gives the exit status for it.
inline int fail(std::string_view line) {
    complain(line);
    return EXIT_FAILURE;
}

}  // namespace varnel::cli
