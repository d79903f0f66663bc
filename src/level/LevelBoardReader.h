#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "level/ConfigReader.h"

namespace crumble {

class LevelLoader;
struct LevelDocument;

// The board of a level screen file: its size and rules (config, the magic
// charge, time and moves), the tutorial, the map (tiles), the spawners, and the
// starting pieces (symbol grid with its cakes, movable stones, tools).
class LevelBoardReader {
public:
    // The longest side a board may have; a bigger one is a load error.
    static constexpr int kMaxSide = 100;

    LevelBoardReader(LevelLoader& model, const LevelDocument& doc) : model_(model), doc_(doc) {}

    void ReadConfig();       // row, column, ColorCount
    void ReadMagicCharge();  // magicChargePoint, when the file gives one
    void LoadHelp();
    void ReadTime();         // timeTotal, timeMode
    void ReadMap();          // mapValue
    void ReadMoves();        // moves
    void ReadTargetScore();  // targetScore, 0 when the file gives none

    void LoadTiles();
    void ConfigureTiles();  // spawners
    void LoadItems(const ConfigReader::Texts& symbol);
    void SetCakeItem();
    void LoadMoveStaticStone(const ConfigReader::Ints& grid);
    void LoadTools(const ConfigReader::Texts& grid);

private:
    int RequiredConfigInt(std::string_view key) const;
    void MarkCakeAnchors(std::vector<int>& anchors);
    void LayCake(int anchor, int cakeIndex);
    bool IsCakeAt(int row, int column) const;
    int CellCount() const;

    LevelLoader& model_;
    const LevelDocument& doc_;
};

}  // namespace crumble
