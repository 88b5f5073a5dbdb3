#include "platform/dbservice/Digest.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <cstdlib>

namespace varnel::db {
namespace {

std::string hmac(EVP_MD const* algorithm, std::string_view secret, std::string_view data) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned size = 0;
    if (!HMAC(algorithm, secret.empty() ? "" : secret.data(), static_cast<int>(secret.size()),
              reinterpret_cast<unsigned char const*>(data.data()), data.size(), digest, &size))
        std::abort();
    return {digest, digest + size};
}

}  // namespace

std::string md5(std::string_view data) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned size = 0;
    if (!EVP_Digest(data.data(), data.size(), digest, &size, EVP_md5(), nullptr))
        std::abort();
    return {digest, digest + size};
}

std::string hmacMd5(std::string_view secret, std::string_view data) {
    return hmac(EVP_md5(), secret, data);
}

std::string hmacSha512(std::string_view secret, std::string_view data) {
    return hmac(EVP_sha512(), secret, data);
}

bool equalsInConstantTime(std::string_view a, std::string_view b) {
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace varnel::db
