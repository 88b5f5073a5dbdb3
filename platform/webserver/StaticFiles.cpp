/*
 * Finds the file that a request names, works out a tag from its state on disk and fills in the
 * response. `serveStaticFile` walks `kLocations` in order and takes the first place below the
 * request's base path where `entityTagOf` gives a tag. An empty tag means that there is no such
 * file, so one function both looks for the file and identifies it. When no place has it, the
 * answer is "not found".
 */
#include "platform/webserver/StaticFiles.h"

#include <fmt/core.h>
#include <sys/stat.h>

#include <algorithm>

#include "platform/base/Files.h"

namespace varnel::web {
namespace {

struct Location {
    std::string_view basePath;
    std::string_view root;
};

/// Searched in this order, so the operator's copy of a file goes before the built-in one.
constexpr Location kLocations[] = {{"vn", kWebDir}, {"vnfiles", kPackageDir}, {"vnfiles", kWebDir}};

constexpr std::pair<std::string_view, std::string_view> kContentTypes[] = {
    {".css", contenttype::css},   {".js", contenttype::script}, {".html", contenttype::html},
    {".txt", contenttype::plain}, {".gif", "image/gif"},        {".png", "image/png"},
    {".jpg", "image/jpeg"},       {".jpeg", "image/jpeg"},      {".svg", "image/svg+xml"},
    {".webp", "image/webp"},      {".ico", "image/x-icon"},     {".woff2", "font/woff2"},
};

std::string_view contentTypeOf(std::string_view path) {
    // The table holds lower-case extensions, so the name is lowered first: "LOGO.PNG" becomes
    // image/png. An unlisted extension falls through to the binary type.
    std::string const name = str2lower(path);
    for (auto const& [extension, type] : kContentTypes) {
        if (name.ends_with(extension))
            return type;
    }
    return contenttype::binary;
}

/// Changes whenever the file does; empty when the path names no regular file.
std::string entityTagOf(std::string_view path) {
    auto const local = mapPath(path);
    struct stat status {};
    if (!local || stat(local->c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return {};
    // A size of 4096 changed at second 255 and nanosecond 16 gives "1000-ff-10", quotes included,
    // as the ETag syntax wants them.
    return fmt::format(R"("{:x}-{:x}-{:x}")", status.st_size, status.st_ctim.tv_sec, status.st_ctim.tv_nsec);
}

}  // namespace

void serveStaticFile(Request const& request, Response& response) {
    bool const isPlainPath = std::ranges::all_of(split(request.subPath, '/'), isBareName);
    for (auto const& [basePath, root] : kLocations) {
        if (!isPlainPath || basePath != request.basePath)
            continue;
        std::string path = fmt::format("{}{}/{}", root, basePath, request.subPath);
        std::string const tag = entityTagOf(path);
        if (tag.empty())
            continue;

        // The header may list several tags, so the current one is searched for within it.
        if (request.headers.get("If-None-Match").find(tag) != std::string_view::npos)
            response.status = httpStatus::notModified;
        response.setContentType(contentTypeOf(path));
        response.headers.addHeader("ETag", tag);
        response.headers.addHeader("Cache-Control", "no-cache");
        response.file = std::move(path);
        return;
    }
    response.setError(httpStatus::notFound, "Not found.");
}

}  // namespace varnel::web
