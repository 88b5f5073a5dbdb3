/*
 * Creates a uniquely named directory, fills it on request and removes it on destruction.
 */
#include "tests/support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace varnel::test {

namespace fs = std::filesystem;

TempDir::TempDir() : path_(fs::temp_directory_path() / "varnel-XXXXXX") {
    // mkdtemp replaces the six X's in place, so path_ then holds the real name.
    if (!mkdtemp(path_.data()))
        std::abort();
}

TempDir::~TempDir() {
    // With an error code remove_all reports failure without throwing, which a destructor must not
    // do.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

std::string TempDir::write(std::string_view name, std::string_view contents) const {
    fs::path const file = *this / name;
    fs::create_directories(file.parent_path());
    // The temporary stream closes at the end of the statement, so the file is complete on return.
    std::ofstream(file, std::ios::binary) << contents;
    return file;
}

}  // namespace varnel::test
