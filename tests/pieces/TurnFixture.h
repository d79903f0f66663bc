#pragma once

#include <string>
#include <vector>

#include "pieces/BoardFixture.h"

namespace crumble::test {

// Board tests of the turn: runs passes to their end and reads the board back
// as a picture in BoardPicture's tokens.
class TurnFixture : public BoardFixture {
protected:
    // Runs frames until no resolve pass and no rescan is alive and nothing is
    // in its destroy animation or falling; the frames it took, or -1.
    int Settle(int limit = 60 * App::kFramesPerSecond) {
        return FramesUntil(
            [this] {
                Board& b = board();
                return b.resolvePasses == 0 && b.rescans == 0 && b.DestroyingItem() == 0 &&
                       b.DroppingItem() == 0;
            },
            limit);
    }

    // "." a cell that holds no piece at rest, "_" an empty one, else the
    // piece: "1" a plain piece of colour 1, "C1" "R1" "B1" its breakers and
    // bomb, "S" the colour piece, "T" a time bomb, otherwise the kind's name.
    std::vector<std::string> Picture() {
        std::vector<std::string> rows;
        for (int i = 0; i < board().Row(); ++i) {
            std::string row;
            for (int j = 0; j < board().Column(); ++j) {
                if (j) row += ' ';
                row += Token(board().GetNode(i, j));
            }
            rows.push_back(row);
        }
        return rows;
    }

    static std::string Token(const Node* cell) {
        if (!cell || !cell->CanStoreItem()) return ".";
        const Item* piece = cell->item.get();
        if (!piece) return "_";
        const std::string colour = std::to_string(piece->color);
        if (piece->IsCookie()) return colour;
        if (Item::IsColumnBreaker(piece->type)) return "C" + colour;
        if (Item::IsRomBreaker(piece->type)) return "R" + colour;
        if (piece->IsBombBreaker()) return "B" + colour;
        if (piece->IsCookieRainbow()) return "S";
        if (piece->IsTimebomb()) return "T";
        return std::string(ItemTypes::Name(piece->type));
    }
};

}  // namespace crumble::test
