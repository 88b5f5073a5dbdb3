#pragma once

#include <chrono>
#include <thread>

namespace varnel::test {

/// Waits for something that another thread or process brings about and gives no notice of. False when it never does.
template <typename Condition>
bool eventually(Condition const& condition) {
    using namespace std::chrono_literals;
    auto const deadline = std::chrono::steady_clock::now() + 20s;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

}  // namespace varnel::test
