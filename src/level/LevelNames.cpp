/*
 * Turns an enumeration value of the level model into a printable name. Each overload casts its
 * value to int and uses it as the index into its own constexpr table, and the shared bounds check
 * in NameIn answers "?" for an index outside that table. The tables therefore have to list the
 * names in the numeric order of the enumerators. The views point at string literals, so callers
 * may keep them.
 */
#include "level/LevelNames.h"

#include <array>

namespace crumble {
namespace {

template <std::size_t N>
std::string_view NameIn(const std::array<std::string_view, N>& names, int value) {
    // With N = 3, values 0 to 2 pass while 3 and -1 give "?"; the sign is tested before the cast
    // to an unsigned type.
    if (value < 0 || static_cast<std::size_t>(value) >= N) return "?";
    return names[static_cast<std::size_t>(value)];
}

}  // namespace

std::string_view LevelNames::Name(TileType tile) {
    static constexpr std::array<std::string_view, 5> kNames = {"None", "PassThrough", "Spawner",
                                                               "LightTile", "DarkTile"};
    return NameIn(kNames, static_cast<int>(tile));
}

std::string_view LevelNames::Name(JellyType jelly) {
    static constexpr std::array<std::string_view, 3> kNames = {"None", "Jelly1", "Jelly2"};
    return NameIn(kNames, static_cast<int>(jelly));
}

std::string_view LevelNames::Name(LockType lock) {
    static constexpr std::array<std::string_view, 3> kNames = {"None", "Lock1", "Lock2"};
    return NameIn(kNames, static_cast<int>(lock));
}

std::string_view LevelNames::Name(OilType oil) {
    static constexpr std::array<std::string_view, 3> kNames = {"None", "Oil1", "Oil2"};
    return NameIn(kNames, static_cast<int>(oil));
}

std::string_view LevelNames::Name(GameTargetType type) {
    // The size is written out, so a list with fewer than 17 names would still compile and end in
    // empty views. Change the size and the list together.
    static constexpr std::array<std::string_view, 17> kNames = {
        "None", "Cookie", "Stone", "HardStone", "MoveStaticStone", "Oil",     "Coconut",
        "Cat",  "Jelly",  "Bear",  "Lock",      "Chocolate",       "Firefly", "Footcloth",
        "Bomb", "Line",   "Same"};
    return NameIn(kNames, static_cast<int>(type));
}

}  // namespace crumble
