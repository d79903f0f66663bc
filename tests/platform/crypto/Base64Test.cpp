/*
 * Checks Base64 in both directions and the errors for malformed text. Encoding is expected to use
 * the standard alphabet, padding and no line breaks, and decoding is strict: it refuses
 * whitespace, URL-style characters, misplaced padding and leftover bits. Error texts give the
 * total length or a position counted from 1.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/crypto/Base64.h"

namespace crumble {
namespace {

TEST(Base64Test, StandardVectorsBothWays) {
    struct Case {
        const char* plain;
        const char* text;
    };
    const Case cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plain);
        EXPECT_EQ(Base64::Encode(c.plain), c.text);
        const Result<std::string> decoded = Base64::Decode(c.text);
        ASSERT_TRUE(decoded.ok()) << decoded.error();
        EXPECT_EQ(*decoded, c.plain);
    }
}

TEST(Base64Test, EveryByteValueRoundTripsOnOneLine) {
    std::string bytes;
    for (int round = 0; round < 4; ++round) {
        // Four rounds of 256 values make the 1024 bytes that the longest case needs.
        for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
    }
    for (const std::size_t length : {1u, 2u, 3u, 254u, 255u, 256u, 1024u}) {
        SCOPED_TRACE(length);
        const std::string part = bytes.substr(0, length);
        const std::string text = Base64::Encode(part);
        // Each started group of three bytes gives four characters: 254 bytes make 85 groups, or
        // 340 characters.
        EXPECT_EQ(text.size(), (length + 2) / 3 * 4);
        EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos);
        // Both characters beyond the letters and digits appear, and they are the standard ones.
        if (length == 1024) {
            EXPECT_NE(text.find('+'), std::string::npos);
            EXPECT_NE(text.find('/'), std::string::npos);
        }
        const Result<std::string> back = Base64::Decode(text);
        ASSERT_TRUE(back.ok()) << back.error();
        EXPECT_EQ(*back, part);
    }
}

TEST(Base64Test, BadTextIsAnErrorThatSaysWhere) {
    struct Case {
        // A std::string with an explicit length keeps the NUL in one of the cases, where a C
        // string would end early.
        std::string text;
        const char* why;
    };
    // Length is judged before content, so a trailing newline reads as "length 9", while CR and LF
    // together make 8 and are caught as a byte at position 7. In "Zh==" the h stands for 33, or
    // 100001 in binary; its low four bits belong to no byte and must be zero.
    const Case cases[] = {
        {"Zg=", "length 3"},
        {"Zm9vY", "length 5"},
        {"Zm9vYmFy\n", "length 9"},
        {"Zm9vYg\r\n", "byte 0x0d at position 7"},
        {"Zm9v Zg=", "byte 0x20 at position 5"},
        {"Zm9vYmE*", "'*' at position 8"},
        {"Zm9-YmFy", "'-' at position 4"},
        {"Zm9_YmFy", "'_' at position 4"},
        {std::string("Zm\0v", 4), "byte 0x00 at position 3"},
        {"Zg==Zg==", "'=' at position 3"},
        {"Z===", "'=' at position 2"},
        {"====", "'=' at position 1"},
        {"Zh==", "bits"},
        {"Zm9=", "bits"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Result<std::string> result = Base64::Decode(c.text);
        ASSERT_FALSE(result.ok());
        EXPECT_NE(result.error().find(c.why), std::string::npos) << result.error();
    }
}

}  // namespace
}  // namespace crumble
