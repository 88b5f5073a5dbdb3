#include "platform/toolkit/services/UploadSink.h"

#include <fcntl.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace varnel {
namespace {

constexpr std::string_view kBrokenOff = "the upload was broken off";

}  // namespace

UploadSink::UploadSink(std::string const& directory, std::string const& name, std::uint64_t size, Report report)
    : path_(directory + name),
      partialPath_(directory + ".upload-XXXXXX"),
      file_(mkostemp(partialPath_.data(), O_CLOEXEC)),
      progress_{.total = size},
      report_(std::move(report)) {
    if (!file_)
        end(std::strerror(errno));
}

UploadSink::~UploadSink() {
    end(kBrokenOff);
}

void UploadSink::write(std::string_view bytes) {
    if (bytes.size() > progress_.total - progress_.received)
        end("the file is larger than announced");

    while (!progress_.done && !bytes.empty()) {
        ssize_t const written = ::write(file_.get(), bytes.data(), bytes.size());
        if (written >= 0) {
            progress_.received += written;
            bytes.remove_prefix(written);
        } else if (errno != EINTR) {
            end(std::strerror(errno));
        }
    }
    report_(progress_);
}

void UploadSink::finish(Response& response) {
    if (progress_.received < progress_.total)
        end(kBrokenOff);
    if (!progress_.done && renameat2(AT_FDCWD, partialPath_.c_str(), AT_FDCWD, path_.c_str(), RENAME_NOREPLACE) != 0)
        end(errno == EEXIST ? kNameTaken : std::strerror(errno));
    end({});

    if (!progress_.error.empty())
        response.setError(httpStatus::badRequest, progress_.error);
}

void UploadSink::end(std::string_view error) {
    if (progress_.done)
        return;
    progress_.done = true;
    progress_.error = error;
    if (file_ && !error.empty())
        unlink(partialPath_.c_str());
    file_ = {};
    report_(progress_);
}

}  // namespace varnel
