// Stands in for libFuzzer: runs a target once on each file of a directory.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <vector>

#include "tests/fuzz/Target.h"

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    std::error_code ignored;
    // With the error code, a directory that cannot be opened gives the end iterator, so a wrong
    // path leads to the message below and not to an exception. The set sorts the paths, so the
    // inputs run in the same order each time.
    std::set<fs::path> const files(fs::directory_iterator(argc == 2 ? argv[1] : "", ignored), {});
    if (files.empty()) {
        std::cerr << "Name one directory that holds inputs.\n";
        return EXIT_FAILURE;
    }
    for (fs::path const& path : files) {
        std::cerr << path.filename().string() << '\n';
        std::ifstream file(path, std::ios::binary);
        std::vector<std::uint8_t> const input(std::istreambuf_iterator<char>(file), {});
        LLVMFuzzerTestOneInput(input.data(), input.size());
    }
}
