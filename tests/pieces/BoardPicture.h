#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "level/ItemData.h"
#include "level/LevelLoader.h"

namespace crumble::test {

// A board drawn as rows of short tokens, one per cell, separated by spaces,
// turned into the level model the board is built from:
//
//   "."   no cell (a hole)        "_"   an empty playable cell
//   "3"   a plain piece of colour 3, placed by the level file
//   "3?"  the same colour, but the file asked for a random piece there
//   "?"   a random plain piece
//   "C3" "R3" "B3"  column breaker, row breaker, bomb of colour 3
//   "S"   the colour piece        "F3" "E3" "T3"  fish, egg, time bomb of colour 3
//   "K1" "K2"  the cats           "s2"  a stone of 2 layers; "H3" a hard stone of 3
//   "N2"  a coconut of 2 layers   "X"   chocolate ("X2" of 2 layers); "M" the monster
// and after a "/" the markers on the cell: "j1" "j2" jelly, "l1" "l2" a lock,
// "o1" "o2" oil ("3/j2l1" is colour 3 on double jelly under a lock).
// Dark and light tiles alternate like a chessboard.
class BoardPicture {
public:
    static void Fill(LevelLoader& level, const std::vector<std::string>& rows, int colours = 6) {
        level.ClearDatas();
        level.ColorCount = colours;
        level.row = static_cast<int>(rows.size());
        level.column = 0;
        std::vector<std::vector<std::string>> cells;
        for (const std::string& line : rows) {
            std::istringstream words(line);
            std::vector<std::string> tokens;
            for (std::string token; words >> token;) tokens.push_back(token);
            level.column = static_cast<int>(tokens.size());
            cells.push_back(tokens);
        }
        const auto count = static_cast<std::size_t>(level.row * level.column);
        level.tileLayerData.assign(count, TileType::None);
        level.itemLayerData.assign(count, ItemType::None);
        level.itemDetailedInfomation.assign(count, ItemData());
        level.jellyLayerData.assign(count, JellyType::None);
        level.lockLayerData.assign(count, LockType::None);
        level.oilLayerData.assign(count, OilType::None);
        level.footclothValue.assign(count, 0);
        level.timebombValue.assign(count, "0");
        level.timebommValueMatrix.assign(
            static_cast<std::size_t>(level.row),
            std::vector<std::string>(static_cast<std::size_t>(level.column), "0"));
        for (int i = 0; i < level.row; ++i) {
            for (int j = 0; j < level.column; ++j) {
                const std::string& token =
                    cells[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
                Cell(level, i, j, token);
            }
        }
    }

private:
    static void Cell(LevelLoader& level, int i, int j, const std::string& token) {
        const auto index = static_cast<std::size_t>(i * level.column + j);
        if (token == ".") return;
        level.tileLayerData[index] = (i + j) % 2 ? TileType::DarkTile : TileType::LightTile;
        const std::size_t slash = token.find('/');
        const std::string piece = token.substr(0, slash);
        if (slash != std::string::npos) Markers(level, index, token.substr(slash + 1));
        ItemData& data = level.itemDetailedInfomation[index];
        data.type = Kind(piece);
        data.isOriginalRandom = piece.find('?') != std::string::npos;
        if (piece == "?") data.type = ItemType::CookieRandom;
        if (data.type == ItemType::Timebomb) data.color = Digit(piece);
        if (data.type == ItemType::HardStone || data.type == ItemType::Chocolate)
            data.layerNumber = Digit(piece) ? Digit(piece) : -1;
        level.itemLayerData[index] = data.type;
    }

    static int Digit(const std::string& piece) {
        for (char c : piece)
            if (c >= '0' && c <= '9') return c - '0';
        return 0;
    }

    static ItemType Kind(const std::string& piece) {
        const int n = Digit(piece);
        const auto of = [](std::optional<ItemType> kind) { return kind.value_or(ItemType::None); };
        switch (piece.empty() ? '_' : piece[0]) {
            case '_':
                return ItemType::None;
            case 'C':
                return of(ItemTypes::ColumnBreaker(n));
            case 'R':
                return of(ItemTypes::RowBreaker(n));
            case 'B':
                return of(ItemTypes::BombBreaker(n));
            case 'S':
                return ItemType::CookieRainbow;
            case 'F':
                return of(ItemTypes::Butterfly(n));
            case 'E':
                return of(ItemTypes::Egg(n));
            case 'T':
                return ItemType::Timebomb;
            case 'K':
                return n == 2 ? ItemType::Cat2 : ItemType::Cat1;
            case 's':
                return static_cast<ItemType>(28 + n);
            case 'H':
                return ItemType::HardStone;
            case 'N':
                return static_cast<ItemType>(40 + n);
            case 'X':
                return ItemType::Chocolate;
            case 'M':
                return ItemType::Monster;
            default:
                return of(ItemTypes::Cookie(n));
        }
    }

    static void Markers(LevelLoader& level, std::size_t index, const std::string& marks) {
        for (std::size_t k = 0; k + 1 < marks.size(); k += 2) {
            const int strength = marks[k + 1] - '0';
            if (marks[k] == 'j') level.jellyLayerData[index] = static_cast<JellyType>(strength);
            if (marks[k] == 'l') level.lockLayerData[index] = static_cast<LockType>(strength);
            if (marks[k] == 'o') level.oilLayerData[index] = static_cast<OilType>(strength);
        }
    }
};

}  // namespace crumble::test
