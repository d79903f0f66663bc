/*
 * Checks AES-256 in ECB mode with padding to whole 16-byte blocks: one known block, reference
 * texts in Base64, round trips around the block edges, and inputs that must be refused. Encrypt
 * and Decrypt hand back a Result, so the tests assert ok() before they read the value and match
 * part of the error text when failure is expected. The hex and byte helpers build binary data that
 * printable literals could not hold.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/crypto/Aes256Ecb.h"
#include "platform/crypto/Base64.h"

namespace crumble {
namespace {

// Two digits make one byte; an odd last digit is dropped, and std::stoi throws if a pair does not
// start with a hex digit.
std::string FromHex(std::string_view hex) {
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
    }
    return bytes;
}

std::string ToHex(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (const char c : bytes) {
        // Plain char may be signed, and a byte such as 0x8e would then shift to a negative index
        // into kDigits.
        const auto byte = static_cast<unsigned char>(c);
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 15];
    }
    return hex;
}

// Every byte value, NULs included, so nothing along the way treats the data as a C string.
std::string Bytes(std::size_t count) {
    std::string bytes(count, '\0');
    // Since 37 is odd, i * 37 + 11 runs through all 256 values before it repeats: 11, 48, 85 and
    // so on. Shorter strings hold just the first of them.
    for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<char>((i * 37 + 11) % 256);
    return bytes;
}

// The 64 hex digits decode to the 32 raw bytes that the cipher needs.
const std::string kKey =
    FromHex("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f");
// These 32 characters are the key bytes themselves and are not decoded as hex, as the ones above
// are.
const std::string kTextKey = "0123456789abcdef0123456789abcdef";

TEST(Aes256EcbTest, KnownAnswerBlockThenAFullBlockOfPadding) {
    const Result<std::string> cipher =
        Aes256Ecb::Encrypt(FromHex("00112233445566778899aabbccddeeff"), kKey);
    ASSERT_TRUE(cipher.ok()) << cipher.error();
    // A message that fills its block still gets padding, so 16 bytes become 32.
    ASSERT_EQ(cipher->size(), 32u);
    EXPECT_EQ(ToHex(cipher->substr(0, 16)), "8ea2b7ca516745bfeafc49904b496089");
    // The second block is sixteen 0x10 bytes under the same key: ECB repeats it for any message.
    const Result<std::string> padding = Aes256Ecb::Encrypt("", kKey);
    ASSERT_TRUE(padding.ok()) << padding.error();
    EXPECT_EQ(cipher->substr(16), *padding);
}

// Cross-checked with another implementation of the cipher, through Base64 as the save is kept.
TEST(Aes256EcbTest, MatchesReferenceCiphertexts) {
    struct Case {
        std::string plain;
        std::string base64;
    };
    const Case cases[] = {
        {"foobar", "UQuanTfKH2iraeYYRfSPTA=="},
        {R"({"coinCount":1000,"levelProgress":1})",
         "oZyYfNSyduSrzCH4w5wtFYakTtJ/SNw6Sb7NTZDEGNiWTH2XulB79rwh/AQe1CLF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plain);
        const Result<std::string> cipher = Aes256Ecb::Encrypt(c.plain, kTextKey);
        ASSERT_TRUE(cipher.ok()) << cipher.error();
        EXPECT_EQ(Base64::Encode(*cipher), c.base64);
        // Decryption starts from the reference text and not from the fresh ciphertext, so the two
        // directions are checked independently.
        const Result<std::string> bytes = Base64::Decode(c.base64);
        ASSERT_TRUE(bytes.ok()) << bytes.error();
        const Result<std::string> plain = Aes256Ecb::Decrypt(*bytes, kTextKey);
        ASSERT_TRUE(plain.ok()) << plain.error();
        EXPECT_EQ(*plain, c.plain);
    }
}

TEST(Aes256EcbTest, RoundTripsEveryLengthPaddedToWholeBlocks) {
    struct Case {
        std::size_t length;
        std::size_t cipherLength;
    };
    // Padding adds 1 to 16 bytes: 15 grows by 1 to 16, 16 grows by a whole block to 32, and 1000
    // grows by 8 to 1008.
    const Case cases[] = {{0, 16}, {1, 16}, {15, 16}, {16, 32}, {17, 32}, {1000, 1008}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        const std::string plain = Bytes(c.length);
        const Result<std::string> cipher = Aes256Ecb::Encrypt(plain, kKey);
        ASSERT_TRUE(cipher.ok()) << cipher.error();
        EXPECT_EQ(cipher->size(), c.cipherLength);
        const Result<std::string> back = Aes256Ecb::Decrypt(*cipher, kKey);
        ASSERT_TRUE(back.ok()) << back.error();
        EXPECT_EQ(*back, plain);
    }
}

TEST(Aes256EcbTest, BadKeysAndDamagedDataAreErrors) {
    // The last data byte is 'x', so cutting the final block leaves padding that cannot be valid.
    const std::string plain = std::string(999, 'a') + "x";
    const std::string cipher = Aes256Ecb::Encrypt(plain, kKey).value();
    std::string flipped = cipher;
    // In ECB a block decrypts on its own, so changing the last ciphertext byte garbles only the
    // final block, the one that holds the padding.
    flipped.back() = static_cast<char>(flipped.back() ^ 0x5a);

    struct Case {
        const char* name;
        bool encrypt;
        std::string data;
        std::string key;
        const char* why;
    };
    // The 1000-byte text encrypts to 1008 bytes. Cutting 1 leaves 1007, which is no multiple of
    // 16; cutting 16 leaves whole blocks that end in 'a', or 0x61, which is no padding count from
    // 1 to 16. A wrong key of the right length also shows up through the padding, and as the keys
    // are fixed the outcome is the same on every run.
    const Case cases[] = {
        {"empty key", true, plain, "", "0 bytes, not 32"},
        {"128-bit key", true, plain, kKey.substr(0, 16), "16 bytes, not 32"},
        {"31-byte key", false, cipher, kKey.substr(0, 31), "31 bytes, not 32"},
        {"33-byte key", false, cipher, kKey + "!", "33 bytes, not 32"},
        {"wrong key", false, cipher, kTextKey, "padding"},
        {"other wrong key", false, cipher, std::string(32, '\0'), "padding"},
        {"no data", false, "", kKey, "0 bytes"},
        {"cut inside a block", false, cipher.substr(0, cipher.size() - 1), kKey, "1007 bytes"},
        {"cut to part of one block", false, cipher.substr(0, 15), kKey, "15 bytes"},
        {"last block cut away", false, cipher.substr(0, cipher.size() - 16), kKey, "padding"},
        {"last block damaged", false, flipped, kKey, "padding"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Result<std::string> result =
            c.encrypt ? Aes256Ecb::Encrypt(c.data, c.key) : Aes256Ecb::Decrypt(c.data, c.key);
        ASSERT_FALSE(result.ok());
        // Matching the reason as well as the failure proves that the intended check refused the
        // input and not an earlier one.
        EXPECT_NE(result.error().find(c.why), std::string::npos) << result.error();
    }
}

}  // namespace
}  // namespace crumble
