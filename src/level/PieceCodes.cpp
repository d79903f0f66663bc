/*
 * Turns symbol and tool codes into piece kinds. SymbolKind reads a symbol field on its own, and
 * ApplyTool changes a kind by sending each tool code to its rule. The breaker, fish and egg
 * helpers take the colour of a plain piece, or draw from the caller's Random when the piece is
 * CookieRandom. Nothing is stored between calls.
 */
#include "level/PieceCodes.h"

#include <string>
#include <vector>

#include "level/LevelLoadError.h"
#include "platform/sys/Random.h"
#include "services/Configure.h"

namespace crumble {
namespace {

constexpr int kColours = 6;

// Relies on the layer kinds having consecutive values; a kind put in between would shift the
// results.
ItemType Offset(ItemType first, int steps) {
    return static_cast<ItemType>(ItemTypes::Value(first) + steps);
}

}  // namespace

PieceCodes::Symbol PieceCodes::SymbolKind(std::string_view field) {
    if (field == "*") return {ItemType::CookieRandom, true};
    // Fields count colours from 0 and Cookie from 1, so "3" gives colour 4. The size test comes
    // first so that an empty field is not indexed.
    if (field.size() == 1 && field[0] >= '0' && field[0] <= '5') {
        return {ItemTypes::Cookie(field[0] - '0' + 1).value()};
    }
    if (field == "8") return {ItemType::CookieRainbow};
    if (field == "12" || field == "X") return {ItemType::Cat1};
    if (field == "Y") return {ItemType::Cat2};
    if (field.size() == 1 && field[0] >= 'A' && field[0] <= 'E') {
        return {Offset(ItemType::Stone1Layer, field[0] - 'A')};
    }
    if (field == "F") return {ItemType::StoneOil};
    if (field == "G") return {ItemType::Cake};
    if (field == "H") return {ItemType::Chocolate, false, 1};
    if (field == "I") return {ItemType::Chocolate, false, 2};
    // These letters are not consecutive, so the position in the string gives the step: "O" is at 2
    // and gives the kind two after Coconut1Layer.
    constexpr std::string_view kCoconuts = "JKOPQ";
    if (field.size() == 1 && kCoconuts.find(field[0]) != std::string_view::npos) {
        return {Offset(ItemType::Coconut1Layer, static_cast<int>(kCoconuts.find(field[0])))};
    }
    if (field == "N") return {ItemType::Monster};
    if (field == "Z") return {ItemType::None};
    return {ItemType::CookieRandom, true};
}

bool PieceCodes::IsTool(std::string_view code) {
    return code == "1" || code == "2" || code == "4" || code == "5" || code == "6" || code == "11";
}

std::optional<ItemType> PieceCodes::ApplyTool(std::string_view code, ItemType kind, int eggColours,
                                              Random& random) {
    if (code == "1") return Breaker(true, kind, random);
    if (code == "2") return Breaker(false, kind, random);
    if (code == "4") return Bomb(kind);
    if (code == "5") return ItemType::CookieRainbow;
    if (code == "6") return Fish(kind, random);
    if (code == "11") return Egg(kind, eggColours, random);
    return std::nullopt;
}

// A random cell's breaker may take any of the six colours, whatever the level plays with.
std::optional<ItemType> PieceCodes::Breaker(bool row, ItemType kind, Random& random) {
    int colour = 0;
    if (ItemTypes::IsCookie(kind)) {
        colour = ItemTypes::FruitColor(kind).value();
    } else if (kind == ItemType::CookieRandom) {
        // Range leaves out its upper end, so this draws 1 to 6.
        colour = random.Range(1, kColours + 1);
    } else {
        return std::nullopt;
    }
    return row ? ItemTypes::RowBreaker(colour) : ItemTypes::ColumnBreaker(colour);
}

// Every kind but a plain piece, whatever it was, becomes the bomb of colour 4.
ItemType PieceCodes::Bomb(ItemType kind) {
    if (ItemTypes::IsCookie(kind))
        return ItemTypes::BombBreaker(ItemTypes::FruitColor(kind).value()).value();
    return ItemType::Cookie4BombBreaker;
}

std::optional<ItemType> PieceCodes::Fish(ItemType kind, Random& random) {
    if (ItemTypes::IsCookie(kind)) return ItemTypes::Butterfly(ItemTypes::FruitColor(kind).value());
    if (kind != ItemType::CookieRandom) return std::nullopt;
    // A random fish comes from the configured list, so that list and not kColours limits its
    // colours.
    const std::vector<ItemType>& fish = Configure::butterflyTypeList();
    return fish.at(static_cast<std::size_t>(random.Range(0, static_cast<int>(fish.size()))));
}

std::optional<ItemType> PieceCodes::Egg(ItemType kind, int eggColours, Random& random) {
    if (ItemTypes::IsCookie(kind)) return ItemTypes::Egg(ItemTypes::FruitColor(kind).value());
    if (kind != ItemType::CookieRandom) return std::nullopt;
    // Checked only when an egg is drawn, since a plain piece brings its own colour.
    if (eggColours < 1 || eggColours > kColours) {
        throw LevelLoadError("a random egg is drawn from " + std::to_string(eggColours) +
                             " colours; eggs have 1 to 6");
    }
    std::vector<ItemType> eggs;
    for (int colour = 1; colour <= eggColours; ++colour)
        eggs.push_back(ItemTypes::Egg(colour).value());
    return eggs[static_cast<std::size_t>(random.Range(0, eggColours))];
}

}  // namespace crumble
