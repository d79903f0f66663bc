#pragma once

#include <optional>
#include <string>

namespace crumble {

// A level screen file cut into the sections the load reads, all looked up
// before anything is applied. Inner sections are looked up in `screen`.
struct LevelDocument {
    std::string all;  // the whole file
    std::optional<std::string> screen;
    std::optional<std::string> config;
    std::optional<std::string> help;

    // --- inside screen ---
    std::optional<std::string> map;
    std::optional<std::string> spawners;  // [new]
    std::optional<std::string> symbol;
    std::optional<std::string> moveStaticStone;
    std::optional<std::string> tool;
    std::optional<std::string> road;
    std::optional<std::string> jelly;
    std::optional<std::string> oil;
    std::optional<std::string> lock;
    std::optional<std::string> from;
    std::optional<std::string> exit;
    std::optional<std::string> bar;
    std::optional<std::string> timer;
    std::optional<std::string> factorySymbol;
    std::optional<std::string> hardstone;
    std::optional<std::string> firefly;
    std::optional<std::string> moveoil;
    std::optional<std::string> footcloth;

    // A file without a screen section is a LevelLoadError.
    static LevelDocument Read(std::string text);
};

}  // namespace crumble
