#pragma once

#include <string>
#include <string_view>

namespace varnel::test {

/// A new directory that goes, with all in it, when this object does.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(TempDir const&) = delete;
    TempDir& operator=(TempDir const&) = delete;

    std::string const& path() const { return path_; }
    std::string operator/(std::string_view name) const { return path_ + '/' + std::string(name); }

    /// Writes a file below the directory, making the directories on its way, and returns its path.
    std::string write(std::string_view name, std::string_view contents) const;

private:
    std::string path_;
};

}  // namespace varnel::test
