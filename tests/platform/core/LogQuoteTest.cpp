/*
 * Checks how Log::Quote renders text for a log line: quoted, with control bytes, invalid UTF-8,
 * the quote mark and the backslash escaped, and cut after 40 bytes of input.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Log.h"

namespace crumble {
namespace {

TEST(LogQuoteTest, ShowsAShortEscapedPrefixOfUntrustedText) {
    struct Case {
        const char* what;
        std::string input;
        std::string shown;
    };
    const std::string forty(40, 'x');
    // The limit counts input bytes, and a cut adds the full input length. In the last row 39
    // letters and a two-byte character make 41 bytes, so the character is dropped whole. The row
    // with a NUL passes its length, since the literal would otherwise end there.
    const Case cases[] = {
        {"plain text as it is", "--fly", "'--fly'"},
        {"empty", "", "''"},
        {"UTF-8 kept", "caf\xc3\xa9 \xe2\x88\x9e", "'caf\xc3\xa9 \xe2\x88\x9e'"},
        {"line ends and escapes written out", "a\nb\r\x1b[2J", "'a\\x0ab\\x0d\\x1b[2J'"},
        {"a NUL byte", std::string("a\0b", 3), "'a\\x00b'"},
        {"DEL", "\x7f", "'\\x7f'"},
        {"bytes that are not UTF-8", "\xff\xfe ok \xc3", "'\\xff\\xfe ok \\xc3'"},
        {"overlong and surrogate forms", "\xc0\xaf\xed\xa0\x80", "'\\xc0\\xaf\\xed\\xa0\\x80'"},
        {"the quote mark and the backslash", "it's a\\b", "'it\\'s a\\\\b'"},
        {"exactly the limit", forty, "'" + forty + "'"},
        {"one byte over", forty + "y", "'" + forty + "'... (41 bytes)"},
        {"a long line cut", std::string(400000, 'z'),
         "'" + std::string(40, 'z') + "'... (400000 bytes)"},
        {"never cut inside a character", std::string(39, 'x') + "\xc3\xa9",
         "'" + std::string(39, 'x') + "'... (41 bytes)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Log::Quote(c.input), c.shown) << c.what;
    }
}

TEST(LogQuoteTest, TheQuoteMarkCanBeChosen) {
    // Only the chosen mark is escaped; the single quotes now pass unchanged.
    EXPECT_EQ(Log::Quote("say \"hi\" 'there'", '"'), "\"say \\\"hi\\\" 'there'\"");
}

}  // namespace
}  // namespace crumble
