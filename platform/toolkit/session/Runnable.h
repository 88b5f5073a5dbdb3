#pragma once

#include <cstdint>

#include "platform/base/QelObject.h"

namespace varnel {

/// A session's recurring task. It runs at the browser's polls, the first time at once, until it has finished.
class Runnable : public QelObject {
public:
    /// Milliseconds.
    virtual std::uint32_t getCallbackInterval() const = 0;
    virtual void run() = 0;

    bool isFinished() const { return finished_; }
    void finish() { finished_ = true; }

private:
    bool finished_ = false;
};

}  // namespace varnel
