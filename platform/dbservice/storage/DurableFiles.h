#pragma once

#include <cerrno>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/FileDescriptor.h"
#include "platform/dbservice/Status.h"

namespace varnel::db {

/// The failure "`what`: the system's reason".
Status fileFailure(std::string_view what, int number = errno);

/// Waits until what has been written to a write-ahead log, open for reading, is on disk. SQLite creates the log with
/// its first commit, so a descriptor that could not be opened stands for a log that is missing.
Status syncWriteAheadLog(FileDescriptor const& log);

/// Waits until a file or directory is on disk. Never use it on an open database: closing any descriptor of a file
/// drops the process's locks on it.
Status syncFile(std::string const& path);

/// Writes all the bytes at `offset`. Returns 0, or the system's reason.
int writeAt(int file, std::string_view bytes, std::int64_t offset);

/// Renames a file so that after a crash `to` is either what it was or the whole of the new file.
Status renameDurably(std::string const& from, std::string const& to);

}  // namespace varnel::db
