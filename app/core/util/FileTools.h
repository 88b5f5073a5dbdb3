#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varnel {

/// The text of a file in the template directory.
std::optional<std::string> readPage(std::string_view name);

/// Runs the program at that path on this machine and waits for it. True when it ended with status 0.
bool execProgram(std::string const& path, std::vector<std::string> const& arguments);

/// Takes device paths.
bool copyFileOrDir(std::string_view from, std::string_view to);

}  // namespace varnel
