#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "tests/support/TempDir.h"

namespace varnel::test {

/// A run of the executable, with the echo servlet unless the arguments name another.
class Varnel {
public:
    explicit Varnel(std::vector<std::string> arguments);
    ~Varnel();

    /// Waits until it says that it is ready; false when it ends first.
    bool awaitReady();
    /// Its exit status, or the negated number of the signal that ended it.
    int awaitEnd();

    pid_t pid() const { return pid_; }
    /// The process of its database service; 0 when there is none.
    pid_t child() const;
    /// The address and port that it printed.
    std::string http() const;
    std::string output() const;
    std::string errors() const;

private:
    TempDir dir_;
    pid_t pid_ = 0;
    bool isReaped_ = false;
};

/// False also for a process that has ended and only waits for its parent to notice.
bool isRunning(pid_t process);

}  // namespace varnel::test
