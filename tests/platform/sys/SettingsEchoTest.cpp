/*
 * Checks how much of the user's input Settings repeats in an error: an unknown option is named
 * without what follows "=", control characters appear as \x escapes, and long texts are cut. Both
 * command-line arguments and settings-file text are tried.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sys/Settings.h"

namespace crumble {
namespace {

// A misspelt option may carry a secret after "=": the error names the option, never the value.
TEST(SettingsEchoTest, AnUnknownOptionIsNamedWithoutItsValue) {
    const std::string secret = "qwertyuiopasdfghjklzxcvbnmqwerty";
    struct Case {
        std::string arg;
        std::string error;
    };
    // A long name is cut after 40 characters, here the two dashes and 38 x's, while the size given
    // is that of the whole name: 2 + 5,000 bytes.
    const Case cases[] = {
        {"--savekey=" + secret, "unknown option '--savekey'"},
        {"--save_key=" + secret, "unknown option '--save_key'"},
        {"-k=" + secret, "unknown option '-k'"},
        {"savekey=" + secret, "unknown option 'savekey'"},
        {"--=" + secret, "unknown option '--'"},
        {"--\x1b[2J", "unknown option '--\\x1b[2J'"},
        {"--" + std::string(5000, 'x'),
         "unknown option '--" + std::string(38, 'x') + "'... (5002 bytes)"},
    };
    for (const Case& c : cases) {
        const auto r = Settings::Parse(std::vector<std::string_view>{c.arg});
        EXPECT_EQ(r.error, c.error);
        EXPECT_EQ(r.error.find(secret), std::string::npos);
    }
    const auto file = Settings::ParseConfig("savekey = " + secret + "\n", "crumble.conf");
    EXPECT_EQ(file.error, "crumble.conf line 1: unknown option '--savekey'");
}

TEST(SettingsEchoTest, AValueThatIsNoNumberIsQuotedShortAndEscaped) {
    const auto r = Settings::Parse(std::vector<std::string_view>{"--frames", "1\n2"});
    EXPECT_EQ(r.error, "--frames needs a whole number, not '1\\x0a2'");
    // Far too many digits for an integer; the message must stay short instead of repeating them.
    const std::string digits(5000, '9');
    const auto big = Settings::Parse(std::vector<std::string_view>{"--level", digits});
    EXPECT_LT(big.error.size(), 120u) << big.error;
}

}  // namespace
}  // namespace crumble
