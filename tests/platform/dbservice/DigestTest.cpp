/*
 * Checks hmacMd5 against known digests while many other secrets are used in between, over three
 * rounds. State kept for one secret and mistaken for another's would show up as a digest that
 * differs from the known one or from the first round's.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/dbservice/Digest.h"

namespace varnel::db {
namespace {

std::string hex(std::string const& bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    // The byte is unsigned, so the shift gives an index from 0 to 15: 0x9f becomes "9f". A
    // negative char would index before the array.
    for (unsigned char const byte : bytes)
        text += {kDigits[byte >> 4], kDigits[byte & 15]};
    return text;
}

TEST(Digests, AnHmacIsRightWhicheverSecretsCameBeforeIt) {
    struct Case {
        std::string secret, data, expected;
    };
    // From the HMAC-MD5 test cases that accompany the algorithm.
    Case const known[] = {
        {std::string(16, '\x0b'), "Hi There", "9294727a3638bb1c13f48ef8158bfc9d"},
        {"Jefe", "what do ya want for nothing?", "750c783e6ab0b503eaa86e310a5db738"},
        {std::string(80, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
         "6b1ab7fe4bd7bf8f0b62e6ce61b9d0cd"},
    };
    std::vector<std::string> first;
    for (int round = 0; round < 3; ++round) {
        for (Case const& c : known)
            EXPECT_EQ(hex(hmacMd5(c.secret, c.data)), c.expected) << c.data;
        // More secrets than are kept keyed, each sometimes a prefix of another.
        for (int n = 0; n < 40; ++n) {
            // Length and letter repeat at different rates, so the 40 secrets all differ: n = 0
            // gives "a" and n = 7 gives eight times "a", of which the first is a prefix.
            std::string const secret(static_cast<std::size_t>(1 + n % 20), static_cast<char>('a' + n % 7));
            std::string const digest = hmacMd5(secret, "packet");
            // The first round records the digests; the later ones must reproduce them.
            if (round == 0)
                first.push_back(digest);
            else
                EXPECT_EQ(digest, first[static_cast<std::size_t>(n)]) << secret;
        }
    }
    EXPECT_EQ(hex(hmacMd5("", "")), "74e6f7298a9c2d168935f58c001bad88");
}

}  // namespace
}  // namespace varnel::db
