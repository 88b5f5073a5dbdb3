/*
 * Sends posts through libcurl's multi interface on one background thread, which the first post
 * starts. A post is queued under the mutex and the thread woken; run then admits it, drives it and
 * passes it to finish, which calls the completion. While the thread runs, others only wake the
 * multi handle, so the mutex has to guard little more than the list and the stop flag.
 */
#include "platform/dbservice/payments/HttpPoster.h"

#include <curl/curl.h>

#include <algorithm>
#include <utility>

#include "platform/base/Trace.h"

namespace varnel::db {
namespace {

constexpr std::size_t kMaxTransfers = 64;
constexpr std::size_t kMaxAnswerSize = 4096;
constexpr long kTimeoutSeconds = 30;
constexpr int kIdleWaitMs = 60'000;
constexpr long kStatusOk = 200;

// Returning less than was offered makes curl fail the transfer, so an answer of 4097 bytes ends as
// no answer at all.
std::size_t collect(char const* data, std::size_t, std::size_t size, void* target) {
    auto& answer = *static_cast<std::string*>(target);
    return answer.append(data, size).size() <= kMaxAnswerSize ? size : 0;
}

}  // namespace

// Held by pointer, because curl keeps the addresses of `body` and `answer`, which must not move
// when the list grows.
struct HttpPoster::Transfer {
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> handle{curl_easy_init(), curl_easy_cleanup};
    std::string body;
    std::string answer;
    Completion done;
    bool isStarted = false;
};

HttpPoster::HttpPoster() = default;

HttpPoster::~HttpPoster() {
    if (!multi_)
        return;
    {
        std::lock_guard const lock(mutex_);
        isStopping_ = true;
    }
    // Without this the thread could sleep in its poll for up to a minute before it sees the flag.
    curl_multi_wakeup(multi_);
    thread_.join();
    // The thread has ended, so no lock is needed. The handles leave the multi handle before either
    // is cleaned up.
    for (auto const& transfer : transfers_)
        curl_multi_remove_handle(multi_, transfer->handle.get());
    curl_multi_cleanup(multi_);
}

bool HttpPoster::post(std::string const& url, std::string body, Completion done) {
    std::lock_guard const lock(mutex_);
    // Many installations never post anything, and are spared the thread and the TLS library's start.
    if (!multi_) {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK || !(multi_ = curl_multi_init()))
            return false;
        thread_ = std::thread([this] { run(); });
    }

    auto transfer = std::make_unique<Transfer>();
    CURL* const handle = transfer->handle.get();
    // Queued and running posts both count towards the limit.
    if (!handle || transfers_.size() >= kMaxTransfers)
        return false;
    transfer->body = std::move(body);
    transfer->done = std::move(done);

    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "https,http");
    curl_easy_setopt(handle, CURLOPT_USERAGENT, "Varnel");
    // Curl does not copy these bytes, so the body must already be in its final place.
    curl_easy_setopt(handle, CURLOPT_POSTFIELDS, transfer->body.data());
    curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE, static_cast<long>(transfer->body.size()));
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &transfer->answer);
    curl_easy_setopt(handle, CURLOPT_TIMEOUT, kTimeoutSeconds);
    // Keeps curl from using signals, which do not mix with threads, for its timeouts.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);

    transfers_.push_back(std::move(transfer));
    curl_multi_wakeup(multi_);
    return true;
}

void HttpPoster::run() {
    while (admit()) {
        int count = 0;
        curl_multi_perform(multi_, &count);
        while (CURLMsg const* const report = curl_multi_info_read(multi_, &count)) {
            if (report->data.result != CURLE_OK)
                tdout("HttpPoster::run() {}", curl_easy_strerror(report->data.result));
            finish(report->easy_handle, report->data.result == CURLE_OK);
        }
        curl_multi_poll(multi_, nullptr, 0, kIdleWaitMs, nullptr);
    }
}

bool HttpPoster::admit() {
    std::lock_guard const lock(mutex_);
    for (auto const& transfer : transfers_) {
        // Added here and not in post, since a multi handle must not be used from two threads at
        // once.
        if (!std::exchange(transfer->isStarted, true))
            curl_multi_add_handle(multi_, transfer->handle.get());
    }
    return !isStopping_;
}

// Unlocks before the completion runs, so that it may call post itself without a deadlock.
void HttpPoster::finish(void* handle, bool succeeded) {
    std::unique_lock lock(mutex_);
    auto const found = std::ranges::find(transfers_, handle, [](auto const& entry) { return entry->handle.get(); });
    auto const transfer = std::move(*found);
    transfers_.erase(found);
    lock.unlock();

    long status = 0;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    curl_multi_remove_handle(multi_, handle);
    transfer->done(succeeded && status == kStatusOk ? std::optional(std::move(transfer->answer)) : std::nullopt);
}

}  // namespace varnel::db
