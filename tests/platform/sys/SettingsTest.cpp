/*
 * Tries the three ways into Settings: Parse takes a list of arguments, ParseConfig takes the text
 * of a settings file, and Load takes argc and argv, reads the file named by --config and lets the
 * command line override it. Each gives a result that holds the settings and an error text, which
 * is empty on success. Most tests are tables that compare whole messages, so a change of wording
 * shows up here. Tests that need a settings file write it to the temporary directory first.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/sys/Settings.h"

namespace crumble {
namespace {

using Args = std::vector<std::string_view>;

// Values are given both ways, as the next argument and after "=", mixed with switches that take
// none.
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
    // An explicit --frames wins over the 60 frames that --headless brings by itself.
    EXPECT_EQ(s.framesToRun(), 120);
}

// A level is a number or, for anything that is not all digits, a level file.
TEST(SettingsTest, ALevelIsANumberOrAFile) {
    struct Case {
        const char* value;
        int level;
        const char* file;
        bool ok;
    };
    // "12a" starts like a number but is taken as a file name. The long row of nines is all digits,
    // so it counts as a number, and one that does not fit is an error, not a file.
    for (const Case c :
         {Case{"7", 7, "", true}, Case{"levels/mine.txt", 0, "levels/mine.txt", true},
          Case{"12a", 0, "12a", true}, Case{"99999999999999999999", 0, "", false}}) {
        SCOPED_TRACE(c.value);
        const auto r = Settings::Parse(Args{"--level", c.value});
        EXPECT_EQ(r.ok(), c.ok) << r.error;
        if (!c.ok) continue;
        EXPECT_EQ(r.settings.level, c.level);
        EXPECT_EQ(r.settings.levelFile, c.file);
    }
}

TEST(SettingsTest, DefaultsRunTheGameInAWindowUntilQuit) {
    const auto r = Settings::Parse(Args{});
    ASSERT_TRUE(r.ok());
    EXPECT_FALSE(r.settings.headless);
    // -1 means that no frame limit is set.
    EXPECT_EQ(r.settings.framesToRun(), -1);
    EXPECT_EQ(Settings::Parse(Args{"--headless"}).settings.framesToRun(), 60);
}

TEST(SettingsTest, BadCommandLinesSayWhatIsWrong) {
    struct Case {
        Args args;
        std::string error;
    };
    // A missing value and an empty one after "=" get different messages, and only the first shows
    // the placeholder (N). "-5" fails because whole numbers are written without a sign.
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

TEST(SettingsTest, ShortAndLongHelpAndTheVersionAreAskedFor) {
    struct Case {
        Args args;
        bool help;
        bool version;
    };
    // Asking for help or the version only sets a flag: parsing still succeeds, and other options
    // may stand before or after.
    const Case cases[] = {
        {{"-h"}, true, false},
        {{"--help"}, true, false},
        {{"--version"}, false, true},
        {{"--headless", "-h"}, true, false},
        {{"--version", "--frames", "3"}, false, true},
        {{}, false, false},
    };
    for (const Case& c : cases) {
        const auto r = Settings::Parse(c.args);
        ASSERT_TRUE(r.ok()) << r.error;
        // The last case has no arguments, and front() on an empty vector is undefined, hence the
        // check.
        EXPECT_EQ(r.settings.help, c.help) << (c.args.empty() ? "" : c.args.front());
        EXPECT_EQ(r.settings.version, c.version) << (c.args.empty() ? "" : c.args.front());
    }
    // Only the word itself is short for --help.
    EXPECT_EQ(Settings::Parse(Args{"-help"}).error, "unknown option '-help'");
    EXPECT_EQ(Settings::Parse(Args{"--version=2"}).error, "--version takes no value");
}

// The developer switch that opens a map panel names one of the map's panels.
TEST(SettingsTest, ShowPanelNamesAPanelOfTheMap) {
    struct Case {
        const char* value;
        bool ok;
    };
    // Names are compared exactly, so a capital letter or a trailing space is refused.
    for (const Case c : {Case{"level-info", true}, Case{"store", true}, Case{"daily-reward", true},
                         Case{"rank", true}, Case{"map", true}, Case{"shop", false},
                         Case{"Store", false}, Case{"", false}, Case{"store ", false}}) {
        SCOPED_TRACE(c.value);
        const auto r = Settings::Parse(Args{"--show-panel", c.value});
        EXPECT_EQ(r.ok(), c.ok) << r.error;
        EXPECT_EQ(r.settings.showPanel, c.ok ? c.value : "");
        if (!c.ok) {
            EXPECT_EQ(r.error, std::string("--show-panel needs one of level-info, store, "
                                           "daily-reward, rank, map, not '") +
                                   c.value + "'");
        }
    }
}

// A developer switch without --dev stops the start with a clear error, wherever
// the two were given; help and the version are still shown.
TEST(SettingsTest, ShowPanelIsRefusedWithoutDev) {
    // Parse alone accepts --show-panel without --dev, as the test above relies on. Load makes this
    // check on the combined settings, so one of the two may come from the file and the other from
    // the command line.
    const std::string file = ::testing::TempDir() + "crumble-show-panel-test.conf";
    struct Case {
        const char* conf;
        std::vector<const char*> args;
        const char* error;
    };
    const Case cases[] = {
        {"", {"--show-panel", "store"}, "--show-panel needs --dev"},
        {"", {"--show-panel", "store", "--dev"}, ""},
        {"", {"--dev", "--show-panel=rank"}, ""},
        {"show-panel = rank\n", {}, "--show-panel needs --dev"},
        {"show-panel = rank\n", {"--dev"}, ""},
        {"dev\n", {"--show-panel", "level-info"}, ""},
        {"", {"--show-panel", "store", "--help"}, ""},
        {"", {"--version", "--show-panel", "store"}, ""},
    };
    for (const Case& c : cases) {
        // The temporary stream closes at the end of the statement, so the text is written before
        // Load opens the file. Opening it also clears what the previous case left.
        std::ofstream(file) << c.conf;
        const std::string config = "--config=" + file;
        // argv keeps the pointer from config.c_str(), so config must live until Load has returned.
        std::vector<const char*> argv = {"crumble", config.c_str()};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        const auto r = Settings::Load(static_cast<int>(argv.size()), argv.data());
        EXPECT_EQ(r.error, c.error) << c.conf << " " << (c.args.empty() ? "" : c.args.front());
    }
}

TEST(SettingsTest, UsageListsEveryOption) {
    const std::string usage = Settings::Usage();
    // "-h)" carries its bracket because a plain "-h" would also be found inside "--help" and
    // "--headless".
    for (const char* option :
         {"--headless", "--frames", "--seed", "--data-dir", "--dev", "--level", "--capture",
          "--help", "-h)", "--version", "--resources", "--show-panel NAME"}) {
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
}

}  // namespace
}  // namespace crumble

namespace crumble {
namespace {

TEST(SettingsFileTest, OptionsReadAsOnTheCommandLineWithoutDashes) {
    // The text mixes both kinds of line end with a comment, a blank line and stray spaces. None of
    // these may reach a value: a key that kept its "\r" would fail the comparison below.
    const auto r = Settings::ParseConfig(
        "# the developer's machine\r\n\r\ndev\r\nsave-key = abcdefghijklmnopqrstuvwxyzabcdef\r\n  "
        "seed=9  \n",
        "crumble.conf");
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_TRUE(r.settings.dev);
    EXPECT_EQ(r.settings.saveKey, "abcdefghijklmnopqrstuvwxyzabcdef");
    EXPECT_EQ(r.settings.seed, 9u);
}

TEST(SettingsFileTest, ABadLineNamesTheFileAndTheLine) {
    const std::pair<std::string, std::string> cases[] = {
        {"dev\nfly\n", "crumble.conf line 2: unknown option '--fly'"},
        {"frames = lots", "crumble.conf line 1: --frames needs a whole number, not 'lots'"},
        {"\n\nheadless = yes", "crumble.conf line 3: --headless takes no value"},
    };
    for (const auto& [text, error] : cases) {
        const auto r = Settings::ParseConfig(text, "crumble.conf");
        EXPECT_EQ(r.error, error);
    }
}

// The seed is in both places, and 8 from the command line beats 5 from the file. The level is only
// in the file, so its 3 survives.
TEST(SettingsFileTest, TheCommandLineHasTheLastWord) {
    const std::string file = ::testing::TempDir() + "crumble-settings-test.conf";
    std::ofstream(file) << "seed = 5\nlevel = 3\n";
    const std::string config = "--config=" + file;
    const char* argv[] = {"crumble", config.c_str(), "--seed", "8"};
    const auto r = Settings::Load(4, argv);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.settings.seed, 8u);
    EXPECT_EQ(r.settings.level, 3);

    // A settings file that was asked for but cannot be read is an error and is not skipped. This
    // case also gives --config its path as a separate argument.
    const char* missing[] = {"crumble", "--config", "/no/such/crumble.conf"};
    EXPECT_EQ(Settings::Load(3, missing).error,
              "cannot read the settings file '/no/such/crumble.conf'");
}

}  // namespace
}  // namespace crumble
