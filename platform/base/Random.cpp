/*
 * Draws random bytes and readable codes from libsodium, which must be initialised before the first
 * draw.
 */
#include "platform/base/Random.h"

#include <sodium.h>

#include <cstdlib>
#include <string_view>

namespace varnel {
namespace {

void ensureGenerator() {
    // Runs once per process, even with several threads; a negative result means failure.
    static bool const ready = sodium_init() >= 0;
    if (!ready)
        std::abort();
}

}  // namespace

std::string randomBytes(std::size_t count) {
    ensureGenerator();
    std::string bytes(count, '\0');
    randombytes_buf(bytes.data(), count);
    return bytes;
}

std::string getRndString(std::size_t length) {
    constexpr std::string_view kAlphabet = "abcdefghjkmnpqrstuvwxyz23456789";
    ensureGenerator();
    std::string text(length, '\0');
    for (char& c : text)
        c = kAlphabet[randombytes_uniform(kAlphabet.size())];
    return text;
}

}  // namespace varnel
