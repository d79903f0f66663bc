#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "level/ConfigReader.h"
#include "level/GameTarget.h"
#include "level/GridPoint.h"
#include "level/InsertionMap.h"
#include "level/ItemData.h"
#include "level/JellyType.h"
#include "level/LockType.h"
#include "level/OilType.h"
#include "level/TargetBearData.h"
#include "level/TileType.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Result.h"
#include "services/ItemType.h"

namespace crumble {

// The level model: the level about to be played or being played. LoadLevel
// fills it from the level's text files; the board, the cells, the pieces and
// the panels read its public fields directly, and play changes a few in place
// (target amounts, ColorCount in the bonus phase, bear records, hidden pieces),
// so every replay loads the files again.
//
// Per-cell lists hold row x column entries in row order: cell index =
// row x column + column, row 0 at the top. A cell coordinate is a vector
// (x = row from the top, y = column). The files count rows from the bottom;
// the model never does.
//
// One instance, made with the start scene, registers itself and lives for the
// whole run.
class LevelLoader : public Component {
public:
    using GameTargetList = std::vector<std::unique_ptr<GameTarget>>;  // stable addresses
    using Cell = Vector2;

    LevelLoader() = default;
    LevelLoader(const LevelLoader&) = delete;

    static LevelLoader* Instance();

    // --- loading ---------------------------------------------------------------
    // Sets `level`, empties the per-level data and reads the level's files.
    // A failure is logged and returned; the model then keeps what was filled so
    // far, and the level must not be opened.
    Status LoadLevel(int lv);
    // The same from texts in hand: the level screen file and its hidden layer file.
    Status LoadLevel(int lv, std::string screenText, std::optional<std::string> hideText);
    // Empties the per-level data; what a level may leave to the next stays.
    void ClearDatas();
    // Reads the files of `level` into the emptied model.
    Status LoadLevelConfig();
    // The JSON tile map of `level` ("Levels/" + level), a second level form the
    // game's flow does not use; appends to the board size, tiles and pieces.
    Status LoadTileMap();

    // --- switches ----------------------------------------------------------------
    bool useTestScreen = false;  // level files from the test folder; set by the player data
    // Where the level texts come from: the resource folder unless replaced.
    ConfigReader::TextLoader textLoader = &ConfigReader::LoadResourceText;

    // --- the model; the level dump lists these in this order ---------------------------
    int level = 1;  // 1-based
    int moves = 99;
    bool timeMode = false;
    int timeTotal = 0;    // seconds of a timed level, else 0
    int targetScore = 0;  // the score that fills the score bar; 0 = the board's own
    int row = 0;
    int column = 0;
    int ColorCount = 5;                            // plain colours in play, 1 to ColorCount
    InsertionMap<std::string, std::string> names;  // tile key -> tile name of the JSON tile map
    std::vector<TileType> tileLayerData;
    std::vector<int> spawnerTileData;     // cell indices where new pieces enter
    std::vector<ItemType> itemLayerData;  // CookieRandom = a random plain piece, None = empty
    std::vector<ItemType> hideConfigItemLayerData;  // the piece a cell reveals once; None = none
    std::vector<ItemData> itemDetailedInfomation;
    std::vector<JellyType> jellyLayerData;
    std::vector<TargetBearData> bearLayerData;  // one per bear-grid cell with a bear target
    std::vector<LockType> lockLayerData;
    std::vector<OilType> oilLayerData;
    std::vector<int> movableOilLayerData;  // not used: moving oil hangs on the detail records
    std::vector<int> footclothValue;       // non-zero = carpet at the start
    GameTargetList gameTargetData;         // in display order
    InsertionMap<Cell, Cell> fromToDict;   // portal entrance -> exit
    InsertionMap<GridPoint, std::vector<GridPoint>> dictMultipleFromTo;  // entrance -> exits
    InsertionMap<std::string, int> ratioDict;  // spawn-ratio name -> value, file order
    std::vector<std::vector<Cell>> roadData;   // each conveyor road, cells in road order
    std::vector<std::array<Cell, 2>> barData;  // the two cells each frame bar separates
    std::vector<Cell> mapExitData;
    std::vector<std::string> timebombValue;                     // countdown texts, cell order
    std::vector<std::vector<std::string>> timebommValueMatrix;  // the same by rows
    std::vector<int> mapValue;   // the map grid's raw values; later grids test them
    int magicChargePoint = 200;  // charge that fills the magic meter; kept until a file gives one
    int magicChargeTool = 4;     // not used
    int magicChargeColor = 0;    // not used
    int fxBurstCount = 70;       // a developer setting of the level map
    bool loading = false;        // a level start through the scene changer is under way
    bool AutoOilTarget = false;  // the oil target is counted when the board is built
    bool hasHelp = false;
    bool fromOneToMulti = false;           // some entrance has several exits; stays set for the run
    std::string helpMagic;                 // "" for a swap lesson, else "hammer", "bomb", "same"
    std::optional<std::string> helpImage;  // kept from the last tutorial that gave one
    std::vector<int> helpScreen;           // per cell; above 0 = lifted in a swap lesson
    std::vector<Cell> helpPointsList;      // the cells of the demanded swap
    Cell helpMagicPoint;                   // where the booster lesson's tool must be used
    std::vector<int> magicSelectList;      // allowed pre-level boosters: 0 line, 1 bomb, 2 colour
    std::vector<int> magicGameingList;     // never filled; emptied with the level

    // The target appended at the end of the list; its address stays valid.
    GameTarget& AddTarget(GameTarget target);
    // The road flag of every cell, and the bear grid as the bears were read.
    const std::vector<bool>& roadFlags() const { return bRoadData_; }
    const std::vector<std::string>& bearTypes() const { return bearTypes_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    friend class LevelBoardReader;
    friend class LevelLayerReader;
    friend class LevelBlockerReader;
    friend class LevelTargetReader;

    void ReadLevelFiles(std::string document, std::optional<std::string> hideText);

    std::vector<bool> bRoadData_;         // per cell, a road passes here
    std::vector<std::string> bearTypes_;  // the bear grid's cells
};

}  // namespace crumble
