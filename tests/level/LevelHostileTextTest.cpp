#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "LevelTestSupport.h"

namespace crumble {
namespace {

using test::LevelFile;
using test::LevelTest;
using test::LogLines;
using test::Tagged;

using LevelHostileTextTest = LevelTest;

// What a level file holds is quoted in errors as a short prefix, escaped: a 5,000-digit number
// or a token of control bytes neither floods the log nor reaches it raw.
TEST_F(LevelHostileTextTest, ErrorsQuoteAShortEscapedPrefixOfTheFile) {
    const std::string digits(5000, '7');
    struct Case {
        const char* what;
        std::function<void(LevelFile&)> change;
        std::string shown;  // how the message quotes the bad text
    };
    const Case cases[] = {
        {"a 5,000-digit move count", [&](LevelFile& f) { f.Config("moves_total", digits + "x"); },
         "\"" + std::string(40, '7') + "\"... (5001 bytes) is not an integer"},
        {"a spawner token of control bytes",
         [](LevelFile& f) {
             f.ScreenRaw("new",
                         "2,\x1b"
                         "1");
         },
         "token \"2,\\x1b1\""},
        {"a countdown of bytes that are not UTF-8",
         [](LevelFile& f) { f.Screen("timer", {"0,\xff\xfe,0,"}); },
         "the byte 0xff starts no character"},
        {"a target amount with a quote mark", [](LevelFile& f) { f.Target("target_s0", "1\"0"); },
         "\"1\\\"0\" is not an integer"},
        {"a spawn ratio with a line end",
         [](LevelFile& f) { f.Top("radio", Tagged("radio_tool_2", "1\r2")); },
         "\"1\\x0d2\" is not an integer"},
    };
    for (const Case& c : cases) {
        LevelFile file(3, 3);
        c.change(file);
        LogLines log;
        const Status status = TryLoad(file.Text(), std::nullopt, 4);
        ASSERT_FALSE(status.ok()) << c.what;
        EXPECT_NE(status.error().find(c.shown), std::string::npos) << status.error();
        EXPECT_LT(status.error().size(), 200u) << c.what;
        ASSERT_EQ(log.errors.size(), 1u) << c.what;
        for (const unsigned char byte : log.errors[0]) {
            EXPECT_TRUE(byte >= 0x20 && byte < 0x7f) << c.what << ": byte " << int{byte};
        }
    }
}

}  // namespace
}  // namespace crumble
