#include <gtest/gtest.h>

#include "platform/sys/Settings.h"

namespace crumble {
namespace {

using Args = std::vector<std::string_view>;

TEST(SettingsTest, GoodCommandLines) {
    const auto r =
        Settings::Parse(Args{"--headless", "--frames", "120", "--seed=77", "--data-dir", "/tmp/d",
                             "--dev", "--level", "12", "--capture", "out.png"});
    ASSERT_TRUE(r.ok()) << r.error;
    const Settings& s = r.settings;
    EXPECT_TRUE(s.headless);
    EXPECT_EQ(s.frames, 120);
    EXPECT_EQ(s.seed, 77u);
    EXPECT_EQ(s.dataDir, "/tmp/d");
    EXPECT_TRUE(s.dev);
    EXPECT_EQ(s.level, 12);
    EXPECT_EQ(s.capture, "out.png");
    EXPECT_EQ(s.framesToRun(), 120);
}

TEST(SettingsTest, DefaultsRunTheGameInAWindowUntilQuit) {
    const auto r = Settings::Parse(Args{});
    ASSERT_TRUE(r.ok());
    EXPECT_FALSE(r.settings.headless);
    EXPECT_EQ(r.settings.framesToRun(), -1);
    EXPECT_EQ(Settings::Parse(Args{"--headless"}).settings.framesToRun(), 60);
}

TEST(SettingsTest, BadCommandLinesSayWhatIsWrong) {
    struct Case {
        Args args;
        std::string error;
    };
    const Case cases[] = {
        {{"--fly"}, "unknown option '--fly'"},
        {{"--frames"}, "--frames needs a value (N)"},
        {{"--frames", "ten"}, "--frames needs a whole number, not 'ten'"},
        {{"--frames", "-5"}, "--frames needs a whole number, not '-5'"},
        {{"--seed", "1.5"}, "--seed needs a whole number, not '1.5'"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--data-dir="}, "--data-dir needs a value"},
        {{"headless"}, "unknown option 'headless'"},
    };
    for (const Case& c : cases) {
        const auto r = Settings::Parse(c.args);
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.error, c.error);
    }
}

TEST(SettingsTest, UsageListsEveryOption) {
    const std::string usage = Settings::Usage();
    for (const char* option : {"--headless", "--frames", "--seed", "--data-dir", "--dev", "--level",
                               "--capture", "--help", "--resources"}) {
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
}

}  // namespace
}  // namespace crumble
