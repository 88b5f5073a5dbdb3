/*
 * Writes bytes whole, forces files to disk and turns the system's error numbers into a `Status`.
 * `renameDurably` builds on `syncFile`: the content goes to disk first, then the name changes,
 * then the directory that holds the name is synced.
 */
#include "platform/dbservice/storage/DurableFiles.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "platform/base/FileDescriptor.h"
#include "platform/message/Protocol.h"

namespace varnel::db {

Status fileFailure(std::string_view what, int number) {
    return {error::failed, fmt::format("{}: {}", what, std::generic_category().message(number))};
}

Status syncWriteAheadLog(FileDescriptor const& log) {
    if (!log)
        return fileFailure("cannot open the write-ahead log", ENOENT);
    return fdatasync(log.get()) == 0 ? Status{} : fileFailure("cannot write to the disk");
}

Status syncFile(std::string const& path) {
    FileDescriptor const file(open(path.c_str(), O_RDONLY | O_CLOEXEC));
    return file && fsync(file.get()) == 0 ? Status{} : fileFailure("cannot write to the disk");
}

int writeAt(int file, std::string_view bytes, std::int64_t offset) {
    for (std::size_t done = 0; done < bytes.size();) {
        // A short write moves `done` on: of 100 bytes with 60 taken, the next call writes 40 at
        // `offset` + 60. After EINTR the same piece is tried again.
        ssize_t const count =
            pwrite(file, bytes.data() + done, bytes.size() - done, offset + static_cast<std::int64_t>(done));
        if (count > 0)
            done += static_cast<std::size_t>(count);
        else if (count == 0 || errno != EINTR)
            return count == 0 ? EIO : errno;
    }
    return 0;
}

Status renameDurably(std::string const& from, std::string const& to) {
    // Without this, a crash could leave `to` naming a file whose bytes never reached the disk.
    if (Status failure = syncFile(from); !failure.ok())
        return failure;
    if (std::rename(from.c_str(), to.c_str()) != 0)
        return fileFailure("cannot put the new file in place");
    return syncFile(std::filesystem::path(to).parent_path());
}

}  // namespace varnel::db
