#include "platform/webserver/ServiceContext.h"

#include <sys/eventfd.h>

namespace varnel::web {

ServiceContext::ServiceContext(std::string const& dataDir)
    : client_(dataDir + '/' + std::string(oz::kSocketName)),
      laterClient_(dataDir + '/' + std::string(oz::kSocketName)),
      ready_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)),
      worker_([this](std::stop_token const& stop) { work(stop); }) {}

ServiceContext::~ServiceContext() {
    worker_.request_stop();
    worker_.join();
}

void ServiceContext::exchangeLater(oz::message const& request, std::uint32_t timeoutMs, ReplyHandler onReply) {
    {
        std::scoped_lock const lock(mutex_);
        waiting_.push_back({request, timeoutMs, std::move(onReply)});
    }
    wake_.notify_one();
}

void ServiceContext::deliverReplies() {
    eventfd_t count = 0;
    eventfd_read(ready_.get(), &count);
    std::vector<Answered> answered;
    {
        std::scoped_lock const lock(mutex_);
        answered.swap(answered_);
    }
    for (Answered const& each : answered)
        each.onReply(each.reply);
}

void ServiceContext::work(std::stop_token const& stop) {
    std::unique_lock lock(mutex_);
    while (wake_.wait(lock, stop, [this] { return !waiting_.empty(); })) {
        Waiting next = std::move(waiting_.front());
        waiting_.pop_front();
        lock.unlock();
        oz::message reply = laterClient_.exchange(next.request, next.timeoutMs);
        lock.lock();
        answered_.push_back({std::move(next.onReply), std::move(reply)});
        eventfd_write(ready_.get(), 1);
    }
}

}  // namespace varnel::web
