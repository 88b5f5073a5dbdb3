#pragma once

#include <cerrno>
#include <string>
#include <string_view>

#include "platform/dbservice/Status.h"

namespace varnel::db {

/// The failure "`what`: the system's reason".
Status fileFailure(std::string_view what, int number = errno);

/// Waits until a file or directory is on disk. Never use it on an open database: closing any descriptor of a file
/// drops the process's locks on it.
Status syncFile(std::string const& path);

/// Renames a file so that after a crash `to` is either what it was or the whole of the new file.
Status renameDurably(std::string const& from, std::string const& to);

}  // namespace varnel::db
