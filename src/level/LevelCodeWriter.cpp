/*
 * Turns a described piece or tool into the short code its grid field holds. SymbolCode answers the
 * kinds with a fixed code in a switch and hands the rest to FamilyCode, which works the code out
 * from the kind's place among its relatives. A kind that neither knows comes back as nullopt,
 * which leaves the failure to the caller, and KindName supplies the words for it.
 */
#include "level/LevelCodeWriter.h"

namespace crumble {
namespace {

int Offset(ItemType kind, ItemType first) {
    return ItemTypes::Value(kind) - ItemTypes::Value(first);
}

bool Between(ItemType kind, ItemType first, ItemType last) {
    return ItemTypes::Value(kind) >= ItemTypes::Value(first) &&
           ItemTypes::Value(kind) <= ItemTypes::Value(last);
}

std::optional<std::string> FamilyCode(ItemType kind) {
    if (ItemTypes::IsCookie(kind)) {
        // Codes count from 0 while colours count from 1, so colour 3 is written "2".
        return std::string(1, static_cast<char>('0' + ItemTypes::FruitColor(kind).value() - 1));
    }
    // The letter comes from the distance between enum values, so the stone kinds must keep
    // consecutive values: offset 0 gives "A", offset 4 gives "E".
    if (Between(kind, ItemType::Stone1Layer, ItemType::Stone5Layer)) {
        return std::string(1, static_cast<char>('A' + Offset(kind, ItemType::Stone1Layer)));
    }
    if (ItemTypes::IsCoconut(kind)) {
        // A lookup string, because the letters jump from K to O; offset 2 gives "O".
        constexpr std::string_view kCoconuts = "JKOPQ";
        return std::string(
            1, kCoconuts[static_cast<std::size_t>(Offset(kind, ItemType::Coconut1Layer))]);
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> LevelCodeWriter::SymbolCode(const LevelDescription::Piece& piece,
                                                       bool hidden) {
    switch (piece.kind) {
        case ItemType::None:
            return "Z";
        case ItemType::CookieRandom:
            return "*";
        case ItemType::CookieRainbow:
            return "8";
        case ItemType::Cat1:
            return "X";
        case ItemType::Cat2:
            return "Y";
        case ItemType::StoneOil:
            return "F";
        case ItemType::Cake:
            return "G";
        case ItemType::Monster:
            return "N";
        case ItemType::Chocolate:
            // In the hidden layer the count is ignored, so two layers still give "H". Elsewhere a
            // count other than 1 or 2 has no code.
            if (hidden || piece.layers == 1) return "H";
            if (piece.layers == 2) return "I";
            return std::nullopt;
        default:
            return FamilyCode(piece.kind);
    }
}

std::string_view LevelCodeWriter::ToolCode(LevelDescription::Tool tool) {
    using Tool = LevelDescription::Tool;
    switch (tool) {
        case Tool::RowBreaker:
            return "1";
        case Tool::ColumnBreaker:
            return "2";
        case Tool::Bomb:
            return "4";
        case Tool::Rainbow:
            return "5";
        case Tool::Fish:
            return "6";
        case Tool::Egg:
            return "11";
        case Tool::None:
            break;
    }
    return "0";
}

std::string LevelCodeWriter::KindName(ItemType kind) {
    const std::string_view name = ItemTypes::Name(kind);
    return name.empty() ? "kind " + std::to_string(ItemTypes::Value(kind)) : std::string(name);
}

}  // namespace crumble
