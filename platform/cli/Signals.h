#pragma once

#include "platform/base/FileDescriptor.h"

namespace varnel::cli {

/// Turns SIGTERM, SIGINT and SIGCHLD into a readable descriptor for the rest of the process's life.
class Signals {
public:
    Signals();

    /// Readable while a signal waits for `isStopRequested`.
    int descriptor() const { return descriptor_.get(); }

    /// Takes in the signals that have arrived. Once true it stays true.
    bool isStopRequested();

private:
    FileDescriptor descriptor_;
    bool isStopRequested_ = false;
};

}  // namespace varnel::cli
