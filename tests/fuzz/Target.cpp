/*
 * Passes each input from the fuzzer to `fuzz`, and turns a failed GoogleTest expectation into an
 * abort, which the fuzzer takes for a crash.
 */
#include "tests/fuzz/Target.h"

#include <cstdlib>
#include <utility>

namespace varnel::test {
namespace {

class AbortOnFailure : public testing::EmptyTestEventListener {
    void OnTestPartResult(testing::TestPartResult const& result) override {
        if (result.failed())
            std::abort();
    }
};

}  // namespace

std::size_t pick(std::string_view text, std::size_t count) {
    constexpr std::uint32_t kMultiplier = 31;
    std::uint32_t hash = 0;
    // Overflow wraps, and `count` must not be 0. For "ab" the hash is 97 * 31 + 98 = 3105, so of 4
    // choices it picks 1.
    for (unsigned char const byte : text)
        hash = hash * kMultiplier + byte;
    return hash % count;
}

}  // namespace varnel::test

int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
    static bool isListening = false;
    // Only the first call appends the listener, which the list then owns.
    if (!std::exchange(isListening, true))
        testing::UnitTest::GetInstance()->listeners().Append(new varnel::test::AbortOnFailure);
    varnel::test::fuzz({reinterpret_cast<char const*>(data), size});
    return 0;
}
