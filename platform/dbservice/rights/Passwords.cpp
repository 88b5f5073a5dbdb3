/*
 * Wraps libsodium's Argon2id functions, which keep the salt and the costs inside the stored text,
 * so hashes made with other costs still verify.
 */
#include "platform/dbservice/rights/Passwords.h"

#include <sodium.h>

#include <array>

namespace varnel::db {
namespace {

constexpr unsigned long long kPasses = 2;
// In bytes: 19 times 1048576 is 19922944.
constexpr std::size_t kMemory = 19 << 20;

bool isSodiumReady() {
    static bool const isReady = sodium_init() >= 0;
    return isReady;
}

}  // namespace

std::optional<std::string> hashPassword(std::string const& password) {
    if (password.empty())
        return "";
    std::array<char, crypto_pwhash_STRBYTES> hash{};
    if (!isSodiumReady() || crypto_pwhash_str_alg(hash.data(), password.data(), password.size(), kPasses, kMemory,
                                                  crypto_pwhash_ALG_ARGON2ID13) != 0)
        return std::nullopt;
    // The text ends at its first zero byte, so the unused rest of the array is left out.
    return hash.data();
}

bool matchesHash(std::string const& password, std::string const& hash) {
    if (password.empty())
        return hash.empty();
    if (hash.empty()) {
        // The result is dropped: the call is made for the time it takes.
        hashPassword(password);
        return false;
    }
    return isSodiumReady() && crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

}  // namespace varnel::db
