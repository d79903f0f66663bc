#pragma once

#include <optional>
#include <string_view>

#include "services/ItemType.h"

namespace crumble {

class Random;

// The codes the symbol and tool grids write, shared by the level screen file
// and the hidden layer file. Where the two files read a code differently
// (stones and cakes by the map value, chocolate layers, the egg colours), the
// caller decides.
class PieceCodes {
public:
    struct Symbol {
        ItemType kind = ItemType::CookieRandom;
        bool random = false;  // the code asks for a random plain piece
        int chocolateLayers = 0;
    };

    // The piece of a symbol field, already upper-cased. "A" to "E" give the stone
    // layers, "G" the cake; anything the table lacks is a random plain piece.
    static Symbol SymbolKind(std::string_view field);

    // True for the tool codes that change a piece: "1", "2", "4", "5", "6", "11".
    static bool IsTool(std::string_view code);
    // The kind a tool code makes of a kind; nothing when it leaves it alone. A
    // random egg is one of Egg1 to Egg<eggColours>; outside 1 to 6 that is a
    // LevelLoadError.
    static std::optional<ItemType> ApplyTool(std::string_view code, ItemType kind, int eggColours,
                                             Random& random);

private:
    static std::optional<ItemType> Breaker(bool row, ItemType kind, Random& random);
    static ItemType Bomb(ItemType kind);
    static std::optional<ItemType> Fish(ItemType kind, Random& random);
    static std::optional<ItemType> Egg(ItemType kind, int eggColours, Random& random);
};

}  // namespace crumble
