#pragma once

#include <functional>
#include <string>

#include "platform/dbservice/Status.h"

// Work on whole database files, each through a connection of its own. What takes long belongs on a background thread,
// and gives up once `shouldStop` says so.

namespace varnel::db {

class Database;
struct Schema;

using StopTest = std::function<bool()>;

/// Copies one consistent state of a database that is in use into a new file, which SQLite's file system of the name
/// `fileSystem` serves.
Status snapshot(std::string const& path, std::string const& copyPath, char const* fileSystem,
                StopTest const& shouldStop);

/// Reindexes and compacts a database to which nobody else is writing.
Status compact(std::string const& path, StopTest const& shouldStop);

/// Whether a file from outside is an undamaged database with the schema's tables, columns and indexes, and no others.
Status inspect(std::string const& path, Schema const& schema, StopTest const& shouldStop);

/// Makes the file that is to replace `current` go on from its highest ids, so that a browser that is still open never
/// finds another record under an id that it holds.
Status continueIds(std::string const& path, Database& current);

}  // namespace varnel::db
