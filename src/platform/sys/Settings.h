#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace crumble {

// What the command line asked for. Every option has a default, so a bare start
// plays the game in a window.
struct Settings {
    bool headless = false;     // no window; a fixed step and no sleeping
    int frames = -1;           // frames to run; -1 runs until quit (60 when headless)
    std::uint64_t seed = 1;    // the random engine's seed
    std::string dataDir;       // the player's data folder; empty: the platform's own
    std::string resourcesDir;  // the resource folder; empty: beside the program
    bool dev = false;          // developer shortcuts and test switches
    int level = 0;             // a level to open straight away (0: none)
    std::string levelFile;     // or a level file to open straight away
    std::string capture;       // write a PNG of the last frame here
    std::string record;        // with --dev in a window: write the player's pointer here
    std::string replay;        // with --dev --headless: play this recorded pointer back
    std::string dumpBoard;     // with --dev --headless: write the board at rest here
    // Player-data test switches; they take effect only with --dev.
    bool newGame = false;     // delete the preferences and the save at start
    bool noSave = false;      // play on an in-memory test record, never saved
    bool testScreen = false;  // test levels, unlocked boosters, small new record
    bool testMode = false;    // the board's test switch
    bool cheatUi = false;     // the developer panel
    int initialLevel = 0;     // highest unlocked level of a new record (0: the usual 1)
    std::string showPanel;    // the one panel the map shows once it is shown (kShowPanels)
    std::string saveKey;      // the save file's key; a secret, never logged
    bool noAds = false;       // the advertising stand-in has nothing ready
    std::string config;       // a settings file read before the command line
    bool help = false;        // -h or --help: the list of options
    bool version = false;     // --version: the game's version

    // The panels --show-panel can open on the map; "map" shows the map alone.
    static constexpr std::array<std::string_view, 5> kShowPanels = {"level-info", "store",
                                                                    "daily-reward", "rank", "map"};

    struct ParseResult;
    static ParseResult Parse(const std::vector<std::string_view>& args);
    // The same, on top of settings read before.
    static ParseResult Parse(const std::vector<std::string_view>& args, Settings start);
    static ParseResult Parse(int argc, const char* const* argv);
    // A settings file: one option a line, as on the command line without its
    // dashes ("save-key = ...", "dev"); blank lines and lines starting with #
    // are skipped. Errors name the file and the line.
    static ParseResult ParseConfig(std::string_view text, std::string_view where);
    // The command line on top of the settings file it names with --config, or
    // else $XDG_CONFIG_HOME/crumble/crumble.conf (~/.config/...) when there is one.
    static ParseResult Load(int argc, const char* const* argv);
    static std::string DefaultConfigPath();
    static std::string Usage();
    // What keeps the options from going together (a developer switch without
    // --dev); empty when they fit. Load says it as its error.
    std::string Refusal() const;
    // The one form a save key may take: 32 lowercase ASCII letters.
    static bool IsSaveKey(std::string_view key);

    int framesToRun() const { return frames >= 0 ? frames : (headless ? 60 : -1); }

private:
    // Load without the check of how the options go together.
    static ParseResult LoadOptions(int argc, const char* const* argv);
};

struct Settings::ParseResult {
    Settings settings;
    std::string error;  // empty when the command line was good
    bool ok() const { return error.empty(); }
};

}  // namespace crumble
