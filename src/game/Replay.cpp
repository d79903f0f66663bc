/*
 * Turns a game's header and its pointer events into lines of JSON text, and maps event types to
 * names and back through one table, so writing and ReplayReader's reading share the same words.
 * Each line carries its own line feed, so a caller can append them one after another, header
 * first.
 */
#include "game/Replay.h"

#include <array>
#include <charconv>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <utility>

namespace crumble {
namespace {

constexpr std::array<std::pair<ReplayEvent::Type, std::string_view>, 3> kTypeNames{{
    {ReplayEvent::Type::Down, "down"},
    {ReplayEvent::Type::Move, "move"},
    {ReplayEvent::Type::Up, "up"},
}};

// The float as the double its shortest text reads as, so the file shows
// 1.25 rather than the float's exact double 1.2500000476837158.
double Written(float value) {
    return std::strtod(ReplayText::Number(value).c_str(), nullptr);
}

}  // namespace

std::string ReplayText::Header(std::uint64_t seed, int level, std::string_view levelFile) {
    nlohmann::ordered_json header;
    header["seed"] = seed;
    if (levelFile.empty()) {
        header["level"] = level;
    } else {
        // Stored as a JSON string where a number would otherwise stand; ReplayReader tells the two
        // forms apart by that type alone.
        header["level"] = std::string(levelFile);
    }
    return header.dump() + "\n";
}

std::string ReplayText::Event(const ReplayEvent& event) {
    nlohmann::ordered_json line;
    line["frame"] = event.frame;
    line["type"] = std::string(Name(event.type));
    line["world"] = {Written(event.world.x), Written(event.world.y)};
    return line.dump() + "\n";
}

std::string ReplayText::Number(float value) {
    std::array<char, 32> text{};
    const auto [end, error] = std::to_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc()) return std::to_string(value);
    // to_chars writes no closing zero, so the text is cut at the end it returns.
    return std::string(text.data(), end);
}

std::string_view ReplayText::Name(ReplayEvent::Type type) {
    for (const auto& [value, name] : kTypeNames) {
        if (value == type) return name;
    }
    return "?";
}

std::optional<ReplayEvent::Type> ReplayText::TypeNamed(std::string_view name) {
    for (const auto& [value, typeName] : kTypeNames) {
        if (typeName == name) return value;
    }
    return std::nullopt;
}

}  // namespace crumble
