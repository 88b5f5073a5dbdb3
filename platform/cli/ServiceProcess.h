#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "platform/cli/Options.h"
#include "platform/cli/Signals.h"

namespace varnel::cli {

/// `varnel db` as a child of this process. The child also ends when this process is killed.
class ServiceProcess {
public:
    ServiceProcess(std::string const& executable, Options const& options, Signals& signals);
    ~ServiceProcess() { stop(); }
    ServiceProcess(ServiceProcess const&) = delete;
    ServiceProcess& operator=(ServiceProcess const&) = delete;

    /// Waits until the service is ready or a stop is requested. On false, the reason has been printed.
    bool start();

    /// Starts the service again if it has died, but not more than once a second.
    void keepRunning();

    /// Asks the service to end and waits for that. False when it did not end cleanly.
    bool stop();

private:
    using Clock = std::chrono::steady_clock;

    void spawn(int input, int output);
    /// The child's wait status, once it has ended within `patience`.
    std::optional<int> reap(std::chrono::seconds patience);

    std::vector<std::string> command_;
    std::string initialPassword_;
    Signals& signals_;
    pid_t child_ = 0;  ///< 0 while there is none.
    Clock::time_point lastStart_;
};

}  // namespace varnel::cli
