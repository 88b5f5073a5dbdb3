/*
 * Computes MD5, HMAC-MD5 and HMAC-SHA-512 with OpenSSL and compares signatures. The two MD5
 * functions keep their contexts per thread and restart them for each message, so threads share no
 * state and need no lock, while HMAC-SHA-512 builds a context for each call. A failing OpenSSL
 * step ends the process, so callers have no error to handle.
 */
#include "platform/dbservice/Digest.h"

#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

namespace varnel::db {
namespace {

// Looking an algorithm up by name takes longer than hashing a packet, so each thread does that once.
using DigestContext = std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)>;
using MacContext = std::unique_ptr<EVP_MAC_CTX, decltype(&EVP_MAC_CTX_free)>;

// Callers take any returned string for a digest, so a failure must not get as far as a return
// value.
void require(bool hasWorked) {
    if (!hasWorked)
        std::abort();
}

DigestContext newDigest(EVP_MD const* algorithm) {
    DigestContext context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    require(context && EVP_DigestInit_ex2(context.get(), algorithm, nullptr));
    return context;
}

// By value, because the parameter wants a writable buffer. The length 0 lets OpenSSL measure the
// text itself.
MacContext newHmac(std::string digestName) {
    std::unique_ptr<EVP_MAC, decltype(&EVP_MAC_free)> const mac(EVP_MAC_fetch(nullptr, "HMAC", nullptr), EVP_MAC_free);
    // The context holds its own reference to the algorithm, so `mac` may be freed on return.
    MacContext context(mac ? EVP_MAC_CTX_new(mac.get()) : nullptr, EVP_MAC_CTX_free);
    OSSL_PARAM const parameters[] = {OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digestName.data(), 0),
                                     OSSL_PARAM_construct_end()};
    require(context && EVP_MAC_CTX_set_params(context.get(), parameters));
    return context;
}

unsigned char const* bytesOf(std::string_view text) {
    // An empty view may hold a null pointer, which EVP_MAC_init would read as a request to keep
    // the previous key. Any other pointer with size 0 sets an empty key.
    return reinterpret_cast<unsigned char const*>(text.empty() ? "" : text.data());
}

void setKey(MacContext const& context, std::string_view secret) {
    require(EVP_MAC_init(context.get(), bytesOf(secret), secret.size(), nullptr));
}

/// With the key that the context was given last: without one, it starts over with that.
std::string hmac(MacContext const& context, std::string_view data) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    std::size_t size = 0;
    require(EVP_MAC_init(context.get(), nullptr, 0, nullptr) &&
            EVP_MAC_update(context.get(), bytesOf(data), data.size()) &&
            EVP_MAC_final(context.get(), digest, &size, sizeof digest));
    // Built from a range, since a digest may contain zero bytes. The size is 16 for MD5 and 64 for
    // SHA-512.
    return {digest, digest + size};
}

/// Keying a context costs as much as hashing a packet, and routers are few, so a context stays keyed for each of the
/// secrets used last.
class KeyedHmacs {
public:
    explicit KeyedHmacs(std::string digestName) : digestName_(std::move(digestName)) {}

    // The reference holds only until the next call, which may move the vector's elements or give
    // this context another key.
    MacContext const& keyedWith(std::string_view secret) {
        auto keyed = std::ranges::find(keyed_, secret, &Keyed::secret);
        if (keyed == keyed_.end()) {
            if (keyed_.size() < kContexts) {
                keyed = keyed_.insert(keyed_.end(), {{}, newHmac(digestName_)});
            } else {
                // Once 16 are kept, slots are reused in turn: the 17th secret takes slot 0, the
                // 18th slot 1, and after slot 15 it is slot 0 again. The context stays and only
                // its key changes, which saves the lookup by name.
                keyed = keyed_.begin() + static_cast<std::ptrdiff_t>(next_);
                next_ = (next_ + 1) % kContexts;
            }
            // Secret and key change together; otherwise a later search would find a context keyed
            // with something else.
            keyed->secret = secret;
            setKey(keyed->context, secret);
        }
        return keyed->context;
    }

private:
    static constexpr std::size_t kContexts = 16;

    struct Keyed {
        std::string secret;
        MacContext context;
    };

    std::string digestName_;
    std::vector<Keyed> keyed_;
    std::size_t next_ = 0;
};

}  // namespace

std::string md5(std::string_view data) {
    thread_local DigestContext const context = newDigest(EVP_md5());
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned size = 0;
    // Without an algorithm, this starts over with the one that newDigest set, and drops what the
    // last message left.
    require(EVP_DigestInit_ex2(context.get(), nullptr, nullptr) &&
            EVP_DigestUpdate(context.get(), data.data(), data.size()) &&
            EVP_DigestFinal_ex(context.get(), digest, &size));
    return {digest, digest + size};
}

std::string hmacMd5(std::string_view secret, std::string_view data) {
    thread_local KeyedHmacs contexts("MD5");
    return hmac(contexts.keyedWith(secret), data);
}

std::string hmacSha512(std::string_view secret, std::string_view data) {
    MacContext const context = newHmac("SHA512");
    setKey(context, secret);
    return hmac(context, data);
}

bool equalsInConstantTime(std::string_view a, std::string_view b) {
    // CRYPTO_memcmp reads every byte wherever the first difference lies. The sizes are compared
    // first, since it reads the same number of bytes from both.
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace varnel::db
