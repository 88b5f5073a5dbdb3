#include "platform/cli/Signals.h"

#include <sys/signalfd.h>

#include <csignal>

namespace varnel::cli {

Signals::Signals() {
    sigset_t signals;
    sigemptyset(&signals);
    for (int const number : {SIGTERM, SIGINT, SIGCHLD})
        sigaddset(&signals, number);
    sigprocmask(SIG_BLOCK, &signals, nullptr);
    // Were it inherited as ignored, a child would vanish without leaving its status.
    std::signal(SIGCHLD, SIG_DFL);
    descriptor_ = FileDescriptor(signalfd(-1, &signals, SFD_NONBLOCK | SFD_CLOEXEC));
}

bool Signals::isStopRequested() {
    for (signalfd_siginfo signal; read(descriptor_.get(), &signal, sizeof signal) == sizeof signal;)
        isStopRequested_ |= signal.ssi_signo != SIGCHLD;
    return isStopRequested_;
}

}  // namespace varnel::cli
