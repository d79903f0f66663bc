#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace crumble {

// What the command line asked for. Every option has a default, so a bare start
// plays the game in a window.
struct Settings {
    bool headless = false;       // no window; a fixed step and no sleeping
    int frames = -1;             // frames to run; -1 runs until quit (60 when headless)
    std::uint64_t seed = 1;      // the random engine's seed
    std::string dataDir;         // the player's data folder; empty: the platform's own
    std::string resourcesDir;    // the resource folder; empty: beside the program
    bool dev = false;            // developer shortcuts and test switches
    int level = 0;               // a level to open straight away (0: none)
    std::string capture;         // write a PNG of the last frame here
    bool help = false;

    struct ParseResult;
    static ParseResult Parse(const std::vector<std::string_view>& args);
    static ParseResult Parse(int argc, const char* const* argv);
    static std::string Usage();

    int framesToRun() const { return frames >= 0 ? frames : (headless ? 60 : -1); }
};

struct Settings::ParseResult {
    Settings settings;
    std::string error;  // empty when the command line was good
    bool ok() const { return error.empty(); }
};

}  // namespace crumble
