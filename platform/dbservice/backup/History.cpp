/*
 * Keeps the times as one line of form fields, such as `rebuild=0&backup=1700000000&restore=0`, in
 * a file of the data directory. A missing file or field reads as 0, which means never.
 */
#include "platform/dbservice/backup/History.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/stat.h>

#include "platform/base/Encoding.h"
#include "platform/base/FileDescriptor.h"
#include "platform/base/Files.h"
#include "platform/base/ValueTexts.h"
#include "platform/dbservice/storage/DurableFiles.h"

namespace varnel::db {
namespace {

constexpr char const* kFileName = "/maintenance.times";

}  // namespace

History History::read(std::string const& dataDir) {
    StringMap times = parseForm(readLocalFile(dataDir + kFileName).value_or(""));
    auto const time = [&](char const* name) { return str2u(times[name]).value_or(0); };
    return {time("rebuild"), time("backup"), time("restore")};
}

Status History::write(std::string const& dataDir) const {
    std::string const path = dataDir + kFileName, draft = path + ".new";
    std::string const text = fmt::format("rebuild={}&backup={}&restore={}", rebuild, backup, restore);
    FileDescriptor const file(open(draft.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, S_IRUSR | S_IWUSR));
    // A short write counts as a failure too. The text goes to a draft first, so until the rename
    // the earlier times stay readable under the real name.
    if (!file || ::write(file.get(), text.data(), text.size()) != std::ssize(text))
        return fileFailure("cannot note the time");
    return renameDurably(draft, path);
}

}  // namespace varnel::db
