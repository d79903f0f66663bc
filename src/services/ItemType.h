#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace crumble {

// The kind of a piece. The coloured families are laid out arithmetically (for
// colour c: Cookie c = 4c - 2, its column breaker 4c - 1, row breaker 4c, bomb
// 4c + 1), and the value names carry meaning too: kinds are built and read by
// name ("Cookie" + colour + "RowBreaker"), so never rename or renumber one.
enum class ItemType {
    None = 0,
    CookieRandom = 1,  // level-data placeholder for a plain piece of a random colour
    Cookie1 = 2,
    Cookie1ColumnBreaker = 3,
    Cookie1RowBreaker = 4,
    Cookie1BombBreaker = 5,
    Cookie2 = 6,
    Cookie2ColumnBreaker = 7,
    Cookie2RowBreaker = 8,
    Cookie2BombBreaker = 9,
    Cookie3 = 10,
    Cookie3ColumnBreaker = 11,
    Cookie3RowBreaker = 12,
    Cookie3BombBreaker = 13,
    Cookie4 = 14,
    Cookie4ColumnBreaker = 15,
    Cookie4RowBreaker = 16,
    Cookie4BombBreaker = 17,
    Cookie5 = 18,
    Cookie5ColumnBreaker = 19,
    Cookie5RowBreaker = 20,
    Cookie5BombBreaker = 21,
    Cookie6 = 22,
    Cookie6ColumnBreaker = 23,
    Cookie6RowBreaker = 24,
    Cookie6BombBreaker = 25,
    CookieRainbow = 26,  // clears every piece of one colour
    Cat1 = 27,
    Cat2 = 28,
    Stone1Layer = 29,
    Stone2Layer = 30,
    Stone3Layer = 31,
    Stone4Layer = 32,
    Stone5Layer = 33,
    StoneOil = 34,
    HardStone = 35,  // layer count held on the piece
    MoveStaticStone1 = 36,
    MoveStaticStone2 = 37,
    MoveStaticStone3 = 38,
    MoveStaticStone4 = 39,
    MoveStaticStone5 = 40,
    Coconut1Layer = 41,
    Coconut2Layer = 42,
    Coconut3Layer = 43,
    Coconut4Layer = 44,
    Coconut5Layer = 45,
    Chocolate = 46,  // layer count (1 or 2) held on the piece
    Chocolate1Layer = 47,
    Chocolate2Layer = 48,
    Chocolate3Layer = 49,
    Chocolate4Layer = 50,
    Chocolate5Layer = 51,
    Chocolate6Layer = 52,
    Monster = 53,
    Butterfly1 = 54,  // the fish
    Butterfly2 = 55,
    Butterfly3 = 56,
    Butterfly4 = 57,
    Butterfly5 = 58,
    Butterfly6 = 59,
    EggRandom = 60,  // level-data placeholder for an egg of a random colour
    Egg1 = 61,
    Egg2 = 62,
    Egg3 = 63,
    Egg4 = 64,
    Egg5 = 65,
    Egg6 = 66,
    Timebomb = 67,
    Factory = 68,
    Cake = 69,        // one quarter of a 2 x 2 cake
    FireflyBox = 70,  // layer count held on the piece
};

// What can be told about a kind from the kind alone. The piece adds what its
// cell and its own state say (locks, oil, an armed bomb); these never look.
class ItemTypes {
public:
    static constexpr int kCount = 71;

    // The parts kind names are composed of.
    static constexpr std::string_view kCookie = "Cookie";
    static constexpr std::string_view kColumnBreaker = "ColumnBreaker";
    static constexpr std::string_view kRowBreaker = "RowBreaker";
    static constexpr std::string_view kBombBreaker = "BombBreaker";
    static constexpr std::string_view kBreaker = "Breaker";
    static constexpr std::string_view kButterfly = "Butterfly";
    static constexpr std::string_view kEgg = "Egg";
    static constexpr std::string_view kMoveStaticStone = "MoveStaticStone";
    static constexpr std::string_view kTimebomb = "Timebomb";

    // --- numbers and names ---------------------------------------------------
    static constexpr int Value(ItemType type) { return static_cast<int>(type); }
    static constexpr bool IsValid(ItemType type) {
        return Value(type) >= 0 && Value(type) < kCount;
    }
    // The kind with that number; nothing for a number no kind has.
    static std::optional<ItemType> FromValue(int value);
    // Every kind in value order.
    static const std::array<ItemType, kCount>& All();

    // The value name ("Cookie3BombBreaker"); empty for a value outside the enumeration.
    static std::string_view Name(ItemType type);
    // The kind with exactly that value name; nothing for any other text.
    static std::optional<ItemType> FromName(std::string_view name);
    static bool NameContains(ItemType type, std::string_view part);

    // Builds a kind by name: family + number + suffix, e.g. ("Cookie", 3,
    // "RowBreaker"). A name no kind has (colour 7, say) logs an error and gives nothing.
    static std::optional<ItemType> Compose(std::string_view family, int number,
                                           std::string_view suffix = {});
    static std::optional<ItemType> Cookie(int color) { return Compose(kCookie, color); }
    static std::optional<ItemType> ColumnBreaker(int color) {
        return Compose(kCookie, color, kColumnBreaker);
    }
    static std::optional<ItemType> RowBreaker(int color) {
        return Compose(kCookie, color, kRowBreaker);
    }
    static std::optional<ItemType> BombBreaker(int color) {
        return Compose(kCookie, color, kBombBreaker);
    }
    static std::optional<ItemType> Butterfly(int color) { return Compose(kButterfly, color); }
    static std::optional<ItemType> Egg(int color) { return Compose(kEgg, color); }
    static std::optional<ItemType> MoveStaticStone(int layers) {
        return Compose(kMoveStaticStone, layers);
    }

    // The colour written in the name: an egg's last digit, or a breaker's
    // seventh character (the one after "Cookie"). Nothing for other names and
    // for EggRandom, whose name ends in a letter.
    static std::optional<int> ColorInName(ItemType type);
    // The layer count that ends a movable stone's name; nothing for other kinds.
    static std::optional<int> LayersInName(ItemType type);

    // Colour 1..6 of a plain piece, line breaker or bomb, by arithmetic.
    static constexpr std::optional<int> FruitColor(ItemType type) {
        if (!IsFruit(type)) return std::nullopt;
        return (Value(type) + 2) / 4;
    }

    // --- families --------------------------------------------------------------
    static constexpr bool IsFruit(ItemType type) { return In(type, 2, 25); }
    static constexpr bool IsCookie(ItemType type) { return IsFruit(type) && Member(type) == 0; }
    static constexpr bool IsColumnBreaker(ItemType type) {
        return IsFruit(type) && Member(type) == 1;
    }
    static constexpr bool IsRowBreaker(ItemType type) { return IsFruit(type) && Member(type) == 2; }
    // The row-breaker test under the name the piece code calls it by.
    static constexpr bool IsRomBreaker(ItemType type) { return IsRowBreaker(type); }
    static constexpr bool IsColOrRowBreaker(ItemType type) {
        return IsColumnBreaker(type) || IsRowBreaker(type);
    }
    static constexpr bool IsBombBreaker(ItemType type) {
        return IsFruit(type) && Member(type) == 3;
    }
    static constexpr bool IsBreaker(ItemType type) { return IsFruit(type) && Member(type) != 0; }
    static constexpr bool IsCookieRainbow(ItemType type) { return type == ItemType::CookieRainbow; }
    static constexpr bool IsRainbowBreaker(ItemType type) { return IsCookieRainbow(type); }
    // The kind half of the collectable test: the piece also needs no moving-oil shell.
    static constexpr bool IsCollectable(ItemType type) {
        return type == ItemType::Cat1 || type == ItemType::Cat2;
    }
    static constexpr bool IsStone(ItemType type) { return In(type, 29, 34); }  // not HardStone
    static constexpr bool IsHardStone(ItemType type) { return type == ItemType::HardStone; }
    static bool IsMoveStaticStone(ItemType type);
    static constexpr bool IsCoconut(ItemType type) { return In(type, 41, 45); }
    static constexpr bool IsChocolate(ItemType type) { return In(type, 46, 52); }
    static constexpr bool IsMonster(ItemType type) { return type == ItemType::Monster; }
    static bool IsButterfly(ItemType type);
    static constexpr bool IsEgg(ItemType type) { return In(type, 61, 66); }  // not EggRandom
    static constexpr bool IsTimebomb(ItemType type) { return type == ItemType::Timebomb; }
    static constexpr bool IsFactory(ItemType type) { return type == ItemType::Factory; }
    static constexpr bool IsCake(ItemType type) { return type == ItemType::Cake; }
    static constexpr bool IsFireflyBox(ItemType type) { return type == ItemType::FireflyBox; }

    // --- behaviour by kind -------------------------------------------------------
    // The kind half of Movable: the piece is also held by a lock or oil on its cell.
    static constexpr bool IsMovableKind(ItemType type) {
        return !In(type, 29, 35) && !IsChocolate(type) && !In(type, 68, 70);
    }
    // The kind half of Matchable: the piece also refuses while armed for a second blast.
    static constexpr bool IsMatchableKind(ItemType type) {
        return !In(type, 26, 53) && !In(type, 68, 70);
    }
    static bool CanDestroyNeighborItems(ItemType type) {
        return !IsStone(type) && !IsMoveStaticStone(type) && !IsCoconut(type) && !IsChocolate(type);
    }

private:
    static constexpr bool In(ItemType type, int first, int last) {
        return Value(type) >= first && Value(type) <= last;
    }
    // 0 plain, 1 column breaker, 2 row breaker, 3 bomb; meaningful for 2..25 only.
    static constexpr int Member(ItemType type) { return (Value(type) - 2) % 4; }
};

}  // namespace crumble
