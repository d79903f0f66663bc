/*
 * Maps piece kinds to their names and back, and reads colours, layer counts and family membership
 * out of those names. One name table, indexed by enumeration value, feeds everything: the lookup
 * by name and the two family tables are derived from it. Composing a kind builds the name as text
 * and looks it up, so a changed spelling or order in the table alters which kind comes out. Values
 * outside the enumeration yield an empty name, nothing or false.
 */
#include "services/ItemType.h"

#include <string>
#include <unordered_map>

#include "platform/core/Log.h"
#include "services/Util.h"

namespace crumble {
namespace {

// Indexed by value; the order is the enumeration's.
constexpr std::array<std::string_view, ItemTypes::kCount> kNames = {
    "None",
    "CookieRandom",
    "Cookie1",
    "Cookie1ColumnBreaker",
    "Cookie1RowBreaker",
    "Cookie1BombBreaker",
    "Cookie2",
    "Cookie2ColumnBreaker",
    "Cookie2RowBreaker",
    "Cookie2BombBreaker",
    "Cookie3",
    "Cookie3ColumnBreaker",
    "Cookie3RowBreaker",
    "Cookie3BombBreaker",
    "Cookie4",
    "Cookie4ColumnBreaker",
    "Cookie4RowBreaker",
    "Cookie4BombBreaker",
    "Cookie5",
    "Cookie5ColumnBreaker",
    "Cookie5RowBreaker",
    "Cookie5BombBreaker",
    "Cookie6",
    "Cookie6ColumnBreaker",
    "Cookie6RowBreaker",
    "Cookie6BombBreaker",
    "CookieRainbow",
    "Cat1",
    "Cat2",
    "Stone1Layer",
    "Stone2Layer",
    "Stone3Layer",
    "Stone4Layer",
    "Stone5Layer",
    "StoneOil",
    "HardStone",
    "MoveStaticStone1",
    "MoveStaticStone2",
    "MoveStaticStone3",
    "MoveStaticStone4",
    "MoveStaticStone5",
    "Coconut1Layer",
    "Coconut2Layer",
    "Coconut3Layer",
    "Coconut4Layer",
    "Coconut5Layer",
    "Chocolate",
    "Chocolate1Layer",
    "Chocolate2Layer",
    "Chocolate3Layer",
    "Chocolate4Layer",
    "Chocolate5Layer",
    "Chocolate6Layer",
    "Monster",
    "Butterfly1",
    "Butterfly2",
    "Butterfly3",
    "Butterfly4",
    "Butterfly5",
    "Butterfly6",
    "EggRandom",
    "Egg1",
    "Egg2",
    "Egg3",
    "Egg4",
    "Egg5",
    "Egg6",
    "Timebomb",
    "Factory",
    "Cake",
    "FireflyBox",
};

// The breaker's colour digit follows "Cookie".
constexpr std::size_t kBreakerColorIndex = 6;

// Built on the first call and kept for the rest of the run. The keys are views into the string
// literals of kNames, so they stay valid without copies.
const std::unordered_map<std::string_view, ItemType>& KindsByName() {
    static const auto kinds = [] {
        std::unordered_map<std::string_view, ItemType> map;
        map.reserve(kNames.size());
        for (const ItemType type : ItemTypes::All()) map.emplace(ItemTypes::Name(type), type);
        return map;
    }();
    return kinds;
}

// Gives nothing when the index lies past the end or the character is not a digit, so callers can
// probe names of any length.
std::optional<int> DigitAt(std::string_view name, std::size_t index) {
    if (index >= name.size() || !Util::IsDigit(name[index])) return std::nullopt;
    return name[index] - '0';
}

std::optional<int> LastDigit(std::string_view name) {
    // Without this test, size() - 1 would wrap around to a huge index for an empty name.
    if (name.empty()) return std::nullopt;
    return DigitAt(name, name.size() - 1);
}

}  // namespace

std::optional<ItemType> ItemTypes::FromValue(int value) {
    // Accepts 0 to 70. The values have no gaps, so the range test alone decides whether the number
    // is a kind.
    if (value < 0 || value >= kCount) return std::nullopt;
    return static_cast<ItemType>(value);
}

const std::array<ItemType, ItemTypes::kCount>& ItemTypes::All() {
    static const auto all = [] {
        std::array<ItemType, kCount> kinds{};
        for (int v = 0; v < kCount; ++v)
            kinds[static_cast<std::size_t>(v)] = static_cast<ItemType>(v);
        return kinds;
    }();
    return all;
}

std::string_view ItemTypes::Name(ItemType type) {
    // Has to come before the table access, which a negative or too large value would take out of
    // bounds.
    if (!IsValid(type)) return {};
    return kNames[static_cast<std::size_t>(Value(type))];
}

std::optional<ItemType> ItemTypes::FromName(std::string_view name) {
    const auto& kinds = KindsByName();
    const auto found = kinds.find(name);
    if (found == kinds.end()) return std::nullopt;
    return found->second;
}

bool ItemTypes::NameContains(ItemType type, std::string_view part) {
    // The match is case-sensitive and may start anywhere in the name; an empty `part` matches
    // every kind.
    return Name(type).find(part) != std::string_view::npos;
}

namespace {

// Which kinds' names hold `part`, worked out once when the game is built:
// the board asks these of every piece many times a frame.
constexpr std::array<bool, ItemTypes::kCount> NamesHolding(std::string_view part) {
    std::array<bool, ItemTypes::kCount> holding{};
    for (std::size_t v = 0; v < kNames.size(); ++v)
        holding[v] = kNames[v].find(part) != std::string_view::npos;
    return holding;
}

// Both tables are worked out at compile time from the names: this one is true for values 36 to 40,
// the butterfly one for 54 to 59.
constexpr auto kMoveStaticStones = NamesHolding(ItemTypes::kMoveStaticStone);
constexpr auto kButterflies = NamesHolding(ItemTypes::kButterfly);

}  // namespace

bool ItemTypes::IsMoveStaticStone(ItemType type) {
    return IsValid(type) && kMoveStaticStones[static_cast<std::size_t>(Value(type))];
}

bool ItemTypes::IsButterfly(ItemType type) {
    return IsValid(type) && kButterflies[static_cast<std::size_t>(Value(type))];
}

std::optional<ItemType> ItemTypes::Compose(std::string_view family, int number,
                                           std::string_view suffix) {
    std::string name;
    // The 2 leaves room for a two-digit number; a longer one still works, as the string grows by
    // itself.
    name.reserve(family.size() + 2 + suffix.size());
    name.append(family).append(std::to_string(number)).append(suffix);
    // "Cookie", 3 and "RowBreaker" join to "Cookie3RowBreaker", which is value 12.
    const std::optional<ItemType> type = FromName(name);
    if (!type) Log::Error("ItemType: no piece kind is named \"", name, "\"");
    return type;
}

std::optional<int> ItemTypes::ColorInName(ItemType type) {
    const std::string_view name = Name(type);
    // Egg3 gives 3, while EggRandom ends in a letter and gives nothing. Cookie4BombBreaker falls
    // to the next test and gives 4 from index 6. A plain Cookie3 matches neither test and gives
    // nothing here, although FruitColor answers 3 for it.
    if (name.find(kEgg) != std::string_view::npos) return LastDigit(name);
    if (name.find(kBreaker) != std::string_view::npos) return DigitAt(name, kBreakerColorIndex);
    return std::nullopt;
}

std::optional<int> ItemTypes::LayersInName(ItemType type) {
    // Names such as Egg3 or Butterfly3 also end in a digit, but there it is not a layer count, so
    // other families are turned away first.
    if (!IsMoveStaticStone(type)) return std::nullopt;
    return LastDigit(Name(type));
}

}  // namespace crumble
