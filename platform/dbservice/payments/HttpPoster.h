#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace varnel::db {

/// Posts forms to other servers, side by side on a thread of its own, so that a slow server holds up nobody.
/// Certificates are checked and redirections are not followed.
class HttpPoster {
public:
    /// Gets the body of an answer with status 200, or nothing after any failure. Runs on the poster's thread.
    using Completion = std::function<void(std::optional<std::string>)>;

    HttpPoster();
    /// Abandons the posts that are under way; their completions never run.
    ~HttpPoster();

    /// False when too many posts are under way; `done` then never runs.
    [[nodiscard]] bool post(std::string const& url, std::string body, Completion done);

private:
    struct Transfer;

    void run();
    /// Starts the transfers that were queued; false when it is time to stop.
    bool admit();
    void finish(void* handle, bool succeeded);

    void* multi_ = nullptr;
    std::mutex mutex_;
    std::vector<std::unique_ptr<Transfer>> transfers_;
    bool isStopping_ = false;
    std::thread thread_;
};

}  // namespace varnel::db
