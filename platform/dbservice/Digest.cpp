#include "platform/dbservice/Digest.h"

#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <cstdlib>
#include <memory>

namespace varnel::db {
namespace {

// Looking an algorithm up by name takes longer than hashing a packet, so each thread does that once.
using DigestContext = std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)>;
using MacContext = std::unique_ptr<EVP_MAC_CTX, decltype(&EVP_MAC_CTX_free)>;

void require(bool hasWorked) {
    if (!hasWorked)
        std::abort();
}

DigestContext newDigest(EVP_MD const* algorithm) {
    DigestContext context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    require(context && EVP_DigestInit_ex2(context.get(), algorithm, nullptr));
    return context;
}

MacContext newHmac(std::string digestName) {
    std::unique_ptr<EVP_MAC, decltype(&EVP_MAC_free)> const mac(EVP_MAC_fetch(nullptr, "HMAC", nullptr), EVP_MAC_free);
    MacContext context(mac ? EVP_MAC_CTX_new(mac.get()) : nullptr, EVP_MAC_CTX_free);
    OSSL_PARAM const parameters[] = {OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digestName.data(), 0),
                                     OSSL_PARAM_construct_end()};
    require(context && EVP_MAC_CTX_set_params(context.get(), parameters));
    return context;
}

unsigned char const* bytesOf(std::string_view text) {
    return reinterpret_cast<unsigned char const*>(text.empty() ? "" : text.data());
}

std::string hmac(MacContext const& context, std::string_view secret, std::string_view data) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    std::size_t size = 0;
    require(EVP_MAC_init(context.get(), bytesOf(secret), secret.size(), nullptr) &&
            EVP_MAC_update(context.get(), bytesOf(data), data.size()) &&
            EVP_MAC_final(context.get(), digest, &size, sizeof digest));
    return {digest, digest + size};
}

}  // namespace

std::string md5(std::string_view data) {
    thread_local DigestContext const context = newDigest(EVP_md5());
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned size = 0;
    require(EVP_DigestInit_ex2(context.get(), nullptr, nullptr) &&
            EVP_DigestUpdate(context.get(), data.data(), data.size()) &&
            EVP_DigestFinal_ex(context.get(), digest, &size));
    return {digest, digest + size};
}

std::string hmacMd5(std::string_view secret, std::string_view data) {
    thread_local MacContext const context = newHmac("MD5");
    return hmac(context, secret, data);
}

std::string hmacSha512(std::string_view secret, std::string_view data) {
    return hmac(newHmac("SHA512"), secret, data);
}

bool equalsInConstantTime(std::string_view a, std::string_view b) {
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace varnel::db
