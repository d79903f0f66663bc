/*
 * Builds one Settings value from the command line and an optional settings file. A single table of
 * options drives it: Parse looks each word up there, has CheckValue judge the value and lets the
 * option's apply store it, while Usage prints the same table. Lines of a settings file are
 * rewritten as command-line words and take the same path. Load reads the command line first to
 * learn which file to open, then the file, then the command line again on top. The first error
 * ends the parsing and comes back as text in the ParseResult.
 */
#include "platform/sys/Settings.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>

#include "platform/core/Log.h"

namespace crumble {
namespace {

// Decides whether an option takes a value and which check CheckValue makes of it.
enum class Arg { None, Int, Uint64, Text, SaveKey, NumberOrFile, PanelName };

// The name includes its dashes and is matched whole. Parse calls apply only after CheckValue has
// accepted the value, which is why the apply functions can ignore what ParseNumber returns.
struct Option {
    std::string_view name;
    Arg arg;
    std::string_view placeholder;
    std::string_view help;
    std::function<void(Settings&, std::string_view)> apply;
};

template <class T>
bool ParseNumber(std::string_view text, T& out) {
    // The whole text must be used up, so "12x" fails, as do a leading space and a plus sign. A
    // failed call may still have written to out: "12x" leaves 12 there.
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Built on the first call and kept, so the pointers Parse takes into it stay valid. The order here
// is the order Usage prints.
const std::vector<Option>& Options() {
    static const std::vector<Option> options = {
        {"--headless", Arg::None, "", "run without a window, on a fixed clock",
         [](Settings& s, std::string_view) { s.headless = true; }},
        {"--frames", Arg::Int, "N", "run N frames, then quit (headless default: 60)",
         [](Settings& s, std::string_view v) { ParseNumber(v, s.frames); }},
        {"--seed", Arg::Uint64, "S", "seed the random engine with S (default: 1)",
         [](Settings& s, std::string_view v) { ParseNumber(v, s.seed); }},
        {"--data-dir", Arg::Text, "DIR", "keep the player's data in DIR",
         [](Settings& s, std::string_view v) { s.dataDir = v; }},
        {"--resources", Arg::Text, "DIR", "read the game's resources from DIR",
         [](Settings& s, std::string_view v) { s.resourcesDir = v; }},
        {"--dev", Arg::None, "", "turn on developer shortcuts and test switches",
         [](Settings& s, std::string_view) { s.dev = true; }},
        {"--level", Arg::NumberOrFile, "N|FILE",
         "open level N (or the level file FILE) straight away",
         [](Settings& s, std::string_view v) {
             // CheckValue has already refused digits too large for an int, so a failed parse here
             // means a file name: "12" sets level, "12.txt" sets levelFile.
             int number = 0;
             if (ParseNumber(v, number))
                 s.level = number;
             else
                 s.levelFile = v;
         }},
        {"--capture", Arg::Text, "FILE", "write a PNG of the last frame to FILE",
         [](Settings& s, std::string_view v) { s.capture = v; }},
        {"--record", Arg::Text, "FILE", "with --dev in a window: record the pointer to FILE",
         [](Settings& s, std::string_view v) { s.record = v; }},
        {"--replay", Arg::Text, "FILE",
         "with --dev: play the recording FILE back (windowed: real speed)",
         [](Settings& s, std::string_view v) { s.replay = v; }},
        {"--dump-board", Arg::Text, "FILE", "with --dev --headless: write the board at rest",
         [](Settings& s, std::string_view v) { s.dumpBoard = v; }},
        {"--new-game", Arg::None, "", "with --dev: delete the preferences and the save first",
         [](Settings& s, std::string_view) { s.newGame = true; }},
        {"--no-save", Arg::None, "", "with --dev: play a test record that is never saved",
         [](Settings& s, std::string_view) { s.noSave = true; }},
        {"--test-screen", Arg::None, "", "with --dev: test levels and a small new record",
         [](Settings& s, std::string_view) { s.testScreen = true; }},
        {"--test-mode", Arg::None, "", "with --dev: the board's test switch",
         [](Settings& s, std::string_view) { s.testMode = true; }},
        {"--cheat-ui", Arg::None, "", "with --dev: show the developer panel",
         [](Settings& s, std::string_view) { s.cheatUi = true; }},
        {"--initial-level", Arg::Int, "N", "with --dev: a new record starts at level N",
         [](Settings& s, std::string_view v) { ParseNumber(v, s.initialLevel); }},
        {"--show-panel", Arg::PanelName, "NAME",
         "with --dev: show the map with its panel NAME on top (level-info, store, "
         "daily-reward, rank) or alone (map)",
         [](Settings& s, std::string_view v) { s.showPanel = v; }},
        {"--save-key", Arg::SaveKey, "KEY", "encrypt the save with KEY (32 lowercase letters)",
         [](Settings& s, std::string_view v) { s.saveKey = v; }},
        {"--config", Arg::Text, "FILE", "read settings from FILE before the command line",
         [](Settings& s, std::string_view v) { s.config = v; }},
        {"--no-ads", Arg::None, "", "no advertisement is ever ready (banner, interstitial, video)",
         [](Settings& s, std::string_view) { s.noAds = true; }},
        {"--help", Arg::None, "", "show this list (also -h)",
         [](Settings& s, std::string_view) { s.help = true; }},
        {"--version", Arg::None, "", "show the game's version",
         [](Settings& s, std::string_view) { s.version = true; }},
    };
    return options;
}

std::string PanelList() {
    std::string list;
    for (const std::string_view name : Settings::kShowPanels) {
        list += (list.empty() ? "" : ", ") + std::string(name);
    }
    return list;
}

// Returns the error text, or an empty string when the value fits the option.
std::string CheckValue(const Option& option, std::string_view value) {
    switch (option.arg) {
        case Arg::Int: {
            int n = 0;
            // The -1 that frames starts with can therefore not be typed; it stands only as long as
            // the option is not given.
            if (!ParseNumber(value, n) || n < 0) {
                return std::string(option.name) + " needs a whole number, not " + Log::Quote(value);
            }
            break;
        }
        case Arg::Uint64: {
            std::uint64_t n = 0;
            // An unsigned parse accepts no minus sign, so "-1" is refused rather than wrapped to a
            // huge seed.
            if (!ParseNumber(value, n)) {
                return std::string(option.name) + " needs a whole number, not " + Log::Quote(value);
            }
            break;
        }
        case Arg::Text:
            if (value.empty()) return std::string(option.name) + " needs a value";
            break;
        case Arg::NumberOrFile: {
            // All digits is a number, and must be one; anything else names a file.
            int n = 0;
            // Kept apart from the parse so that 99999999999, all digits but too large for an int,
            // is an error and not taken for a file name.
            const bool digits =
                !value.empty() && std::all_of(value.begin(), value.end(),
                                              [](char c) { return c >= '0' && c <= '9'; });
            if (value.empty() || (digits && !ParseNumber(value, n))) {
                return std::string(option.name) + " needs a whole number or a file, not " +
                       Log::Quote(value);
            }
            break;
        }
        case Arg::SaveKey:
            // A secret: what was given is never repeated, not even in part.
            if (!Settings::IsSaveKey(value)) {
                return std::string(option.name) + " needs 32 lowercase letters";
            }
            break;
        case Arg::PanelName:
            // Check and message both follow kShowPanels, but the help text of --show-panel lists
            // the names by hand and has to be changed with it.
            if (std::find(Settings::kShowPanels.begin(), Settings::kShowPanels.end(), value) ==
                Settings::kShowPanels.end()) {
                return std::string(option.name) + " needs one of " + PanelList() + ", not " +
                       Log::Quote(value);
            }
            break;
        case Arg::None:
            break;
    }
    return {};
}

}  // namespace

// Options apply from left to right onto start, so a repeated one ends with its last value.
// Switches can only be turned on: one set in start stays on whatever args hold. After an error,
// the settings keep what was applied before the failing word.
Settings::ParseResult Settings::Parse(const std::vector<std::string_view>& args, Settings start) {
    ParseResult result;
    result.settings = std::move(start);
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view word = args[i] == "-h" ? std::string_view("--help") : args[i];
        std::string_view value;
        bool inlineValue = false;
        // Only the first "=" splits, so "--data-dir=a=b" gives the value "a=b".
        if (const std::size_t eq = word.find('=');
            eq != std::string_view::npos && word.starts_with("--")) {
            value = word.substr(eq + 1);
            word = word.substr(0, eq);
            inlineValue = true;
        }
        const Option* option = nullptr;
        for (const Option& candidate : Options()) {
            if (candidate.name == word) option = &candidate;
        }
        if (!option) {
            // Only the name: what follows "=" may be a secret typed under a misspelt option.
            const std::string_view name = args[i].substr(0, args[i].find('='));
            result.error = "unknown option " + Log::Quote(name);
            return result;
        }
        if (option->arg == Arg::None) {
            // Tests the flag and not the value, so "--dev=" is refused too, though nothing follows
            // the sign.
            if (inlineValue) {
                result.error = std::string(option->name) + " takes no value";
                return result;
            }
        } else if (!inlineValue) {
            if (i + 1 >= args.size()) {
                result.error = std::string(option->name) + " needs a value (" +
                               std::string(option->placeholder) + ")";
                return result;
            }
            // The next word is the value even if it starts with dashes. Stepping i here keeps the
            // loop from reading it again as an option.
            value = args[++i];
        }
        if (std::string problem = CheckValue(*option, value); !problem.empty()) {
            result.error = std::move(problem);
            return result;
        }
        option->apply(result.settings, value);
    }
    return result;
}

Settings::ParseResult Settings::Parse(const std::vector<std::string_view>& args) {
    return Parse(args, Settings{});
}

Settings::ParseResult Settings::Parse(int argc, const char* const* argv) {
    std::vector<std::string_view> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return Parse(args);
}

Settings::ParseResult Settings::ParseConfig(std::string_view text, std::string_view where) {
    ParseResult result;
    int lineNumber = 0;
    std::size_t begin = 0;
    // The last line needs no line feed. In "dev\nseed=5", 10 characters, the first line ends at 3;
    // the second finds no line feed, ends at 10, and begin becomes 11, which stops the loop.
    while (begin <= text.size()) {
        const std::size_t end = std::min(text.find('\n', begin), text.size());
        std::string_view line = text.substr(begin, end - begin);
        begin = end + 1;
        ++lineNumber;
        const auto trim = [](std::string_view v) {
            // The carriage return is trimmed as well, so files with Windows line ends read the
            // same.
            const auto first = v.find_first_not_of(" \t\r");
            if (first == std::string_view::npos) return std::string_view{};
            return v.substr(first, v.find_last_not_of(" \t\r") - first + 1);
        };
        line = trim(line);
        if (line.empty() || line.front() == '#') continue;
        // "save-key = abc" becomes "--save-key=abc" and "dev" becomes "--dev". Being passed as a
        // single word, an option that lacks its value cannot swallow the line after it.
        std::string option = "--";
        const std::size_t eq = line.find('=');
        option += trim(line.substr(0, eq));
        if (eq != std::string_view::npos) option += "=" + std::string(trim(line.substr(eq + 1)));
        // Each line starts from the settings gathered so far, so a later line overrides an earlier
        // one.
        ParseResult one = Parse(std::vector<std::string_view>{option}, result.settings);
        if (!one.ok()) {
            result.error =
                std::string(where) + " line " + std::to_string(lineNumber) + ": " + one.error;
            return result;
        }
        result.settings = std::move(one.settings);
    }
    return result;
}

std::string Settings::DefaultConfigPath() {
    // A relative XDG_CONFIG_HOME is ignored, as the XDG convention asks, and HOME is tried next.
    // With neither usable the path is empty.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && xdg[0] == '/') {
        return std::string(xdg) + "/crumble/crumble.conf";
    }
    if (const char* home = std::getenv("HOME"); home && home[0] != 0) {
        return std::string(home) + "/.config/crumble/crumble.conf";
    }
    return {};
}

Settings::ParseResult Settings::Load(int argc, const char* const* argv) {
    ParseResult loaded = LoadOptions(argc, argv);
    // Asking for help or the version works even beside options that don't go together.
    if (loaded.ok() && !loaded.settings.help && !loaded.settings.version)
        loaded.error = loaded.settings.Refusal();
    return loaded;
}

// Load calls this on the merged settings, so a "dev" line in the settings file is enough for
// --show-panel on the command line.
std::string Settings::Refusal() const {
    if (!showPanel.empty() && !dev) return "--show-panel needs --dev";
    return {};
}

Settings::ParseResult Settings::LoadOptions(int argc, const char* const* argv) {
    ParseResult line = Parse(argc, argv);
    // A bad command line is reported, and help or version answered, before any file is touched.
    if (!line.ok() || line.settings.help || line.settings.version) return line;
    std::string path = line.settings.config;
    const bool named = !path.empty();
    if (!named) path = DefaultConfigPath();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        // Only a file named with --config has to exist; without the default one the command line
        // stands alone.
        if (named) line.error = "cannot read the settings file '" + path + "'";
        return line;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A "config" line inside the file only sets the field; no second file is opened from it.
    ParseResult fromFile = ParseConfig(text, path);
    if (!fromFile.ok()) return fromFile;
    // The command line has the last word.
    std::vector<std::string_view> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    // Parsed afresh instead of merging the first result, because a Settings value doesn't tell an
    // option that was given from one left at its default.
    return Parse(args, std::move(fromFile.settings));
}

bool Settings::IsSaveKey(std::string_view key) {
    return key.size() == 32 &&
           std::all_of(key.begin(), key.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

std::string Settings::Usage() {
    std::ostringstream out;
    out << "Usage: crumble [options]\n\nOptions:\n";
    for (const Option& option : Options()) {
        std::string left = std::string(option.name);
        if (!option.placeholder.empty()) left += " " + std::string(option.placeholder);
        out << "  " << left;
        // Pads the left part to 20 characters: "--frames N" has 10 and gets 10 spaces. A part of
        // 20 or more would run straight into its help text.
        for (std::size_t pad = left.size(); pad < 20; ++pad) out << ' ';
        out << option.help << '\n';
    }
    return out.str();
}

}  // namespace crumble
