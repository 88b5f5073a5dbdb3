#pragma once

#include <cstdint>
#include <string>

namespace varnel {

// The backup archives in the package directory. The database service writes and reads them; the pages only name them
// and move them to and from the browser.

/// The names that are listed and may be uploaded.
inline constexpr char const* kArchiveListPattern = R"(\.(vnb|tar|lng|VNB|TAR|LNG)$)";

/// Whether the session's customer has the backup flag at this moment. Archives are plain files, so for them no request
/// to the database service would check it.
bool mayHandleArchives();

/// "Varnel_2010_03_07_141502.tar"
std::string getNewFileName(std::string_view extension);

struct ArchiveContents {
    std::uint32_t parts = 0;    ///< Bits of `varnel::backup`.
    std::string error;          ///< Why the archive could not be read.
    bool isUnanswered = false;  ///< The service is busy or out of reach, which says nothing about the archive.
};

/// A file that is not named as a tar archive has no parts.
ArchiveContents getAviableItemsFromArch(std::string const& name);

}  // namespace varnel
