/*
 * Describes levels in memory, lets the writer turn them into level texts and loads those texts
 * through the level model, to see the described level come back. The round-trip fixture compares
 * the model part by part, so LoadWritten has to run before the Expect methods. Where loading
 * changes a kind or counts an amount, the case table states the result. The same levels are
 * checked for their line ends and for repeatable output, one small level is compared byte for
 * byte, and a table of spoilt boards shows what the writer refuses.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "LevelTestSupport.h"
#include "level/LevelWriter.h"

namespace crumble {
namespace {

using test::CaseName;
using test::LevelTest;
using test::LogLines;
using test::PrintTo;
using Piece = LevelDescription::Piece;
using Tool = LevelDescription::Tool;

// A board of `rows` x `columns` cells, every one there and holding a random piece.
LevelDescription Board(int rows, int columns) {
    // Only the map and the pieces are filled here. The other grids stay empty vectors until Put
    // gives them their size, and an empty grid leaves its section out of the text.
    LevelDescription level;
    level.rows = rows;
    level.columns = columns;
    level.colorCount = 4;
    level.moves = 15;
    level.map.assign(static_cast<std::size_t>(rows * columns), 1);
    level.pieces.assign(static_cast<std::size_t>(rows * columns), Piece{});
    level.targets = {{GameTargetType::Cookie, 2, 10}};
    return level;
}

// The layer gets its full size on first use, with T{} in the cells not set, so the rows and
// columns of the level must be known before. T is deduced from the layer and from the value, so
// the two types have to match exactly.
template <class T>
void Put(LevelDescription& level, std::vector<T>& layer, GridPoint cell, T value) {
    if (layer.empty()) layer.assign(static_cast<std::size_t>(level.CellCount()), T{});
    layer[static_cast<std::size_t>(level.Index(cell))] = value;
}

// Unlike Put this does not size anything: the pieces must already cover the board, as they do
// after Board.
void PutPiece(LevelDescription& level, GridPoint cell, ItemType kind, int layers = 1) {
    level.pieces[static_cast<std::size_t>(level.Index(cell))] = Piece{kind, layers};
}

// The model keeps these cells as Vector2. Whole numbers this small convert to float exactly, so
// the results can be compared for equality.
Vector2 ToCell(GridPoint cell) {
    return {static_cast<float>(cell.x), static_cast<float>(cell.y)};
}

// --- the levels written and read back ---------------------------------------------------

LevelDescription Plain() {
    return Board(3, 3);
}

// Every section of the format at least once, on a board with more columns
// than rows so that a row and a column mixed up shows.
LevelDescription EverySection() {
    LevelDescription level = Board(8, 9);
    level.colorCount = 6;
    level.moves = 30;
    level.magicChargeNeed = 320;
    // Two opposite corners, index 0 and 7 * 9 + 8 = 71, are missing from the board. That leaves 70
    // cells, the number from which the carpet target is counted.
    level.map[0] = 0;
    level.map[71] = 0;
    PutPiece(level, {0, 0}, ItemType::None);
    PutPiece(level, {7, 8}, ItemType::None);
    // The top row from column 1 on, since column 0 is the missing corner.
    for (int j = 1; j < 9; ++j) level.spawners.push_back({0, j});

    PutPiece(level, {1, 0}, ItemType::Cookie3);
    PutPiece(level, {1, 1}, ItemType::Cookie2);
    PutPiece(level, {1, 2}, ItemType::Cookie1);
    PutPiece(level, {1, 3}, ItemType::Cookie5);
    PutPiece(level, {1, 4}, ItemType::Cookie6);
    PutPiece(level, {1, 5}, ItemType::Cat1);
    PutPiece(level, {1, 8}, ItemType::CookieRainbow);
    PutPiece(level, {2, 2}, ItemType::Stone2Layer);
    PutPiece(level, {2, 4}, ItemType::Chocolate, 2);
    PutPiece(level, {2, 6}, ItemType::Chocolate, 1);
    PutPiece(level, {3, 3}, ItemType::Coconut1Layer);
    PutPiece(level, {3, 6}, ItemType::Monster);
    // The cake takes a block of two by two cells, and each of the four holds the kind.
    for (const GridPoint cell : {GridPoint{4, 6}, {4, 7}, {5, 6}, {5, 7}})
        PutPiece(level, cell, ItemType::Cake);
    PutPiece(level, {6, 0}, ItemType::StoneOil);
    // Lies under the timer set below. The kind loads as a time bomb, but its record keeps the
    // fruit colour of this piece.
    PutPiece(level, {6, 3}, ItemType::Cookie4);
    // The blocker grids lay their own pieces here.
    for (const GridPoint cell : {GridPoint{6, 5}, {6, 6}, {6, 7}})
        PutPiece(level, cell, ItemType::None);
    // An empty cell that is on the board, unlike the two corners.
    PutPiece(level, {6, 8}, ItemType::None);

    Put(level, level.moveStaticStone, {5, 0}, 2);
    // A tool changes the kind that is loaded: the row breaker on Cookie3 comes back as
    // Cookie3RowBreaker, the egg on Cookie2 as Egg2, the fish on Cookie6 as Butterfly6. Such cells
    // are listed in madeKinds, and a tool added here needs an entry there.
    Put(level, level.tools, {1, 0}, Tool::RowBreaker);
    Put(level, level.tools, {1, 1}, Tool::Egg);
    Put(level, level.tools, {1, 2}, Tool::ColumnBreaker);
    Put(level, level.tools, {1, 3}, Tool::Bomb);
    Put(level, level.tools, {1, 4}, Tool::Fish);
    Put(level, level.tools, {0, 8}, Tool::Rainbow);
    Put(level, level.timers, {6, 3}, 12);
    Put(level, level.factories, {6, 5}, 3);
    Put(level, level.hardStones, {6, 6}, 3);
    Put(level, level.fireflies, {6, 7}, 2);
    Put(level, level.movableOil, {5, 1}, 1);
    Put(level, level.jelly, {7, 4}, JellyType::Jelly2);
    Put(level, level.jelly, {7, 5}, JellyType::Jelly1);
    Put(level, level.bears, {7, 4}, 'a');
    // Put fills the other cells with '\0', but the grid is written as text with '0' for a cell
    // without a bear.
    std::replace(level.bears.begin(), level.bears.end(), '\0', '0');
    Put(level, level.oil, {3, 0}, OilType::Oil1);
    Put(level, level.oil, {3, 1}, OilType::Oil2);
    Put(level, level.locks, {2, 0}, LockType::Lock1);
    Put(level, level.locks, {2, 1}, LockType::Lock2);
    // One covered cell is enough to bring in the footcloth target, for the 70 - 1 = 69 cells still
    // bare.
    Put(level, level.carpet, {6, 1}, 1);

    level.roads = {{{7, 1}, {7, 2}, {7, 3}}};
    level.portals = {{{4, 2}, {6, 2}}};
    level.exits = {{7, 6}};
    level.bars = {{{5, 3}, {5, 4}}};

    // Lock is given here with an amount of 2 and again among the automatic targets, so it loads as
    // two separate targets.
    level.targets = {{GameTargetType::Cookie, 1, 12},
                     {GameTargetType::Cat, 1, 1},
                     {GameTargetType::Lock, 0, 2},
                     {GameTargetType::Chocolate, 0, 3}};
    level.autoTargets = {GameTargetType::Stone, GameTargetType::Lock, GameTargetType::Firefly};
    // Other targets are present, so without this flag the jelly grid and its bear would add no
    // target.
    level.cleanJelly = true;
    level.ratios["radio_tool_1"] = 20;
    level.ratios["radio_color_0"] = 50;
    level.magicSelect = {0, 2};

    LevelDescription::Tutorial help;
    help.image = "help_hammer.png";
    Put(level, help.screen, {3, 2}, 1);
    help.points = {{3, 2}, {3, 3}};
    help.magic = "hammer";
    help.magicPoint = GridPoint{3, 2};
    level.tutorial = help;

    LevelDescription::Hidden hidden;
    // The hidden layer starts with no piece on any of its 8 x 9 = 72 cells, where Board would put
    // random ones. The cells filled below lie under the stone, the chocolate and the stone in oil
    // of the visible board.
    hidden.pieces.assign(72, Piece{ItemType::None});
    hidden.pieces[level.Index({2, 2})] = Piece{ItemType::Cookie4};
    hidden.pieces[level.Index({2, 4})] = Piece{ItemType::CookieRainbow};
    // This cell has both a stone of 3 and, on the next line, a Cookie2. The stone grid wins, so
    // the cell loads as MoveStaticStone3.
    Put(level, hidden.moveStaticStone, {6, 0}, 3);
    hidden.pieces[level.Index({6, 0})] = Piece{ItemType::Cookie2};
    Put(level, hidden.tools, {2, 2}, Tool::Bomb);
    level.hidden = hidden;
    return level;
}

LevelDescription SwapLesson() {
    LevelDescription level = Board(4, 5);
    level.colorCount = 5;
    // Swapping the last two of these cells, (2, 2) and (3, 2), puts three Cookie1 side by side in
    // row 2. The tutorial marks the four cells and points at those two.
    PutPiece(level, {2, 0}, ItemType::Cookie1);
    PutPiece(level, {2, 1}, ItemType::Cookie1);
    PutPiece(level, {2, 2}, ItemType::Cookie2);
    PutPiece(level, {3, 2}, ItemType::Cookie1);
    LevelDescription::Tutorial help;
    help.image = "help_swap.png";
    for (const GridPoint cell : {GridPoint{2, 0}, {2, 1}, {2, 2}, {3, 2}})
        Put(level, help.screen, cell, 1);
    help.points = {{2, 2}, {3, 2}};
    level.tutorial = help;
    return level;
}

// One entrance with two exits: the table of several exits is used.
LevelDescription OneEntranceTwoExits() {
    LevelDescription level = Board(6, 4);
    level.map[level.Index({2, 1})] = 0;
    level.map[level.Index({2, 2})] = 0;
    // Both portals start at (1, 1), which is what makes the model use its table of several exits.
    level.portals = {{{1, 1}, {3, 1}}, {{1, 1}, {3, 2}}};
    // A time above 0 also has to switch the model to time mode.
    level.timeTotal = 90;
    level.targetScore = 450;
    return level;
}

// Jelly is the only target: no target section entry at all.
LevelDescription JellyOnly() {
    LevelDescription level = Board(5, 5);
    // The cookie target from Board has to go: beside another target, jelly counts only with the
    // cleanJelly flag, which is not set here. The three jelly cells then give an amount of 3.
    level.targets.clear();
    for (const GridPoint cell : {GridPoint{1, 1}, {2, 2}, {3, 3}})
        Put(level, level.jelly, cell, JellyType::Jelly1);
    level.magicSelect = {1};
    return level;
}

struct RoundTripCase {
    const char* name;
    LevelDescription (*make)();
    std::map<int, ItemType> madeKinds;    // cells whose kind a tool or grid changes
    std::map<int, ItemType> hiddenKinds;  // hidden cells a tool changes
    // Written out in the table because the descriptions hold neither sprite paths nor the amounts
    // counted from the board.
    std::vector<GameTarget> targets;
};

class LevelWriterRoundTrip : public LevelTest, public ::testing::WithParamInterface<RoundTripCase> {
protected:
    void LoadWritten(const LevelDescription& level) {
        const Result<LevelTexts> texts = LevelWriter::Write(level);
        // Stops before the texts are read when the writer has failed, as there is no value to load
        // then.
        ASSERT_TRUE(texts.ok()) << texts.error();
        // The hidden text is optional. A level without a hidden layer passes none, and
        // ExpectHidden then looks for an empty piece in each cell.
        const Status loaded = model().LoadLevel(3, texts->screen, texts->hide);
        ASSERT_TRUE(loaded.ok()) << loaded.error();
    }

    void ExpectRules(const LevelDescription& level) {
        EXPECT_EQ(model().row, level.rows);
        EXPECT_EQ(model().column, level.columns);
        EXPECT_EQ(model().ColorCount, level.colorCount);
        EXPECT_EQ(model().moves, level.moves);
        EXPECT_EQ(model().timeTotal, level.timeTotal);
        EXPECT_EQ(model().timeMode, level.timeTotal > 0);
        EXPECT_EQ(model().magicChargePoint, level.magicChargeNeed);
        EXPECT_EQ(model().targetScore, level.targetScore);
        EXPECT_EQ(model().mapValue, level.map);
        std::vector<int> spawners;
        // The model keeps a spawner as a cell number, so (0, 1) is compared as 1. The order of the
        // list counts too.
        for (const GridPoint cell : level.spawners) spawners.push_back(level.Index(cell));
        // Only a description that names spawners is compared. Of these levels EverySection alone
        // does, and what the model holds for the others is left open here.
        if (!spawners.empty()) {
            EXPECT_EQ(model().spawnerTileData, spawners);
        }
    }

    void ExpectPieces(const LevelDescription& level, const std::map<int, ItemType>& made) {
        std::vector<ItemType> kinds;
        for (const Piece& piece : level.pieces) kinds.push_back(piece.kind);
        // The cells named by the case replace the described kinds, and the whole layer is compared
        // at once. A cell that loading changes without being listed therefore fails as well.
        for (const auto& [cell, kind] : made) kinds[static_cast<std::size_t>(cell)] = kind;
        EXPECT_EQ(model().itemLayerData, kinds);
        const auto& records = model().itemDetailedInfomation;
        for (std::size_t k = 0; k < level.pieces.size(); ++k) {
            const Piece& piece = level.pieces[k];
            if (piece.kind == ItemType::Chocolate) {
                EXPECT_EQ(records[k].layerNumber, piece.layers);
            }
            // The flag follows the piece as written, not the kind it ends up as: cell (5, 0) is
            // random in the description and loads as MoveStaticStone2, yet it still counts as
            // random.
            EXPECT_EQ(records[k].isOriginalRandom, piece.kind == ItemType::CookieRandom) << k;
        }
    }

    // The grids that hold a number per cell read back as the numbers written.
    void ExpectNumberGrids(const LevelDescription& level) {
        const auto& records = model().itemDetailedInfomation;
        // Calls the check for the cells that hold a number. A grid left empty gives no calls, so
        // the same checks serve levels with and without the section.
        const auto each = [&](const std::vector<int>& grid, auto check) {
            for (std::size_t k = 0; k < grid.size(); ++k) {
                if (grid[k] != 0) check(records[k], grid[k], k);
            }
        };
        // Factory colours are written from 1 and kept from 0, so the 3 in EverySection reads back
        // as 2.
        each(level.factories,
             [](const ItemData& r, int colour, std::size_t) { EXPECT_EQ(r.color, colour - 1); });
        each(level.hardStones,
             [](const ItemData& r, int n, std::size_t) { EXPECT_EQ(r.layerNumber, n); });
        each(level.fireflies,
             [](const ItemData& r, int n, std::size_t) { EXPECT_EQ(r.layerNumber, n); });
        each(level.movableOil, [](const ItemData& r, int n, std::size_t) {
            // Leaves the lambda before an empty optional would be read on the next line.
            ASSERT_TRUE(r.movableOil.has_value());
            EXPECT_EQ(r.movableOil->layerNumber, n);
        });
        each(level.timers, [&](const ItemData& r, int n, std::size_t k) {
            // The model keeps the timer as text, so 12 is compared as "12".
            EXPECT_EQ(model().timebombValue[k], std::to_string(n));
            const auto colour = ItemTypes::FruitColor(level.pieces[k].kind);
            // A piece without a fruit colour gives no value, and the record is then expected to
            // hold -1.
            EXPECT_EQ(r.color, colour.value_or(-1));
        });
        EXPECT_EQ(model().footclothValue, level.carpet);
    }

    void ExpectLayers(const LevelDescription& level) {
        EXPECT_EQ(model().lockLayerData, level.locks);
        EXPECT_EQ(model().oilLayerData, level.oil);
        const bool anyJelly = std::any_of(level.jelly.begin(), level.jelly.end(),
                                          [](JellyType j) { return j != JellyType::None; });
        // A level without a single jelly cell is expected to load with an empty layer, not with a
        // full grid of None.
        EXPECT_EQ(model().jellyLayerData, anyJelly ? level.jelly : std::vector<JellyType>{});
        std::vector<std::string> bears;
        // The model returns the bears as strings, and emplace_back(1, c) builds a string of one
        // character.
        for (const char c : level.bears) bears.emplace_back(1, c);
        EXPECT_EQ(model().bearTypes(), bears);
    }

    void ExpectCellLists(const LevelDescription& level) {
        std::vector<std::vector<Vector2>> roads;
        for (const auto& road : level.roads) {
            roads.emplace_back();
            for (const GridPoint cell : road) roads.back().push_back(ToCell(cell));
        }
        EXPECT_EQ(model().roadData, roads);
        std::vector<Vector2> exits;
        for (const GridPoint cell : level.exits) exits.push_back(ToCell(cell));
        EXPECT_EQ(model().mapExitData, exits);
        std::vector<std::array<Vector2, 2>> bars;
        for (const auto& bar : level.bars) bars.push_back({ToCell(bar.a), ToCell(bar.b)});
        EXPECT_EQ(model().barData, bars);
        // Groups the exits by entrance, in the order in which the entrances first appear. The two
        // portals of OneEntranceTwoExits share (1, 1) and so become one group with the exits (3,
        // 1) and (3, 2).
        std::vector<std::pair<GridPoint, std::vector<GridPoint>>> exitsByEntrance;
        for (const auto& portal : level.portals) {
            auto found = std::find_if(exitsByEntrance.begin(), exitsByEntrance.end(),
                                      [&](const auto& e) { return e.first == portal.entrance; });
            if (found == exitsByEntrance.end()) {
                exitsByEntrance.push_back({portal.entrance, {}});
                // Appending may move the storage of the vector, so the iterator is taken again
                // from its end.
                found = exitsByEntrance.end() - 1;
            }
            found->second.push_back(portal.exit);
        }
        // Fewer groups than portals means that an entrance is used more than once: 1 < 2 for
        // OneEntranceTwoExits, but 1 < 1 is false for EverySection. Without portals 0 < 0 is false
        // too, and the plain table must then be empty.
        const bool several = exitsByEntrance.size() < level.portals.size();
        EXPECT_EQ(model().fromOneToMulti, several);
        if (several) {
            // The size is checked first, because looking up the expected entrances would not
            // notice an extra one. This table has GridPoint keys, while the one for single exits
            // has Vector2 keys and needs ToCell.
            ASSERT_EQ(model().dictMultipleFromTo.size(), exitsByEntrance.size());
            for (const auto& [entrance, listed] : exitsByEntrance) {
                EXPECT_EQ(model().dictMultipleFromTo.At(entrance), listed);
            }
        } else {
            ASSERT_EQ(model().fromToDict.size(), level.portals.size());
            for (const auto& portal : level.portals) {
                EXPECT_EQ(model().fromToDict.At(ToCell(portal.entrance)), ToCell(portal.exit));
            }
        }
    }

    void ExpectSpawnsAndTutorial(const LevelDescription& level) {
        // The descriptions list their ratios in the order the loader reads them.
        const std::vector<std::pair<std::string, int>> ratios(level.ratios.begin(),
                                                              level.ratios.end());
        const std::vector<std::pair<std::string, int>> read(model().ratioDict.begin(),
                                                            model().ratioDict.end());
        EXPECT_EQ(read, ratios);
        EXPECT_EQ(model().magicSelectList, level.magicSelect);
        EXPECT_EQ(model().hasHelp, level.tutorial.has_value());
        // Without a tutorial there is nothing more to compare, and the reference below needs a
        // value.
        if (!level.tutorial) return;
        const LevelDescription::Tutorial& help = *level.tutorial;
        EXPECT_EQ(model().helpImage, help.image);
        EXPECT_EQ(model().helpScreen, help.screen);
        std::vector<Vector2> points;
        for (const GridPoint cell : help.points) points.push_back(ToCell(cell));
        EXPECT_EQ(model().helpPointsList, points);
        EXPECT_EQ(model().helpMagic, help.magic);
        // SwapLesson has a tutorial without a magic point, and the point in the model is not
        // compared then.
        if (help.magicPoint) {
            EXPECT_EQ(model().helpMagicPoint, ToCell(*help.magicPoint));
        }
    }

    void ExpectHidden(const LevelDescription& level, const std::map<int, ItemType>& made) {
        // Even without a hidden layer the model is expected to hold a full grid of None, not an
        // empty vector.
        std::vector<ItemType> kinds(static_cast<std::size_t>(level.CellCount()), ItemType::None);
        if (level.hidden) {
            for (std::size_t k = 0; k < kinds.size(); ++k) kinds[k] = level.hidden->pieces[k].kind;
            for (const auto& [cell, kind] : made) kinds[static_cast<std::size_t>(cell)] = kind;
        }
        EXPECT_EQ(model().hideConfigItemLayerData, kinds);
    }

    void ExpectTargets(const std::vector<GameTarget>& targets) {
        // Has to pass before the loop, which uses the expected positions to index the list in the
        // model.
        ASSERT_EQ(model().gameTargetData.size(), targets.size());
        for (std::size_t k = 0; k < targets.size(); ++k) {
            EXPECT_EQ(*model().gameTargetData[k], targets[k]) << "target " << k;
        }
    }
};

TEST_P(LevelWriterRoundTrip, LoadingTheTextGivesTheDescribedLevel) {
    const RoundTripCase& c = GetParam();
    const LevelDescription level = c.make();
    LoadWritten(level);
    ExpectRules(level);
    ExpectPieces(level, c.madeKinds);
    ExpectNumberGrids(level);
    ExpectLayers(level);
    ExpectCellLists(level);
    ExpectSpawnsAndTutorial(level);
    ExpectHidden(level, c.hiddenKinds);
    ExpectTargets(c.targets);
}

// CR LF ends every line, and a second writing gives the same bytes.
TEST_P(LevelWriterRoundTrip, TheTextIsCanonical) {
    const LevelDescription level = GetParam().make();
    const Result<LevelTexts> first = LevelWriter::Write(level);
    ASSERT_TRUE(first.ok()) << first.error();
    EXPECT_EQ(LevelWriter::Write(level).value(), first.value());
    // Accepts CR and LF only as a pair: an LF needs a CR before it, and a CR needs an LF after it.
    // The text also has to end with such a pair, so an empty text fails.
    const auto lineEnds = [](const std::string& text) {
        for (std::size_t k = 0; k < text.size(); ++k) {
            if (text[k] == '\n' && (k == 0 || text[k - 1] != '\r')) return false;
            if (text[k] == '\r' && (k + 1 == text.size() || text[k + 1] != '\n')) return false;
        }
        return text.size() >= 2 && text.substr(text.size() - 2) == "\r\n";
    };
    EXPECT_TRUE(lineEnds(first->screen));
    if (first->hide) {
        EXPECT_TRUE(lineEnds(*first->hide));
    }
    // Most of these levels leave magicChargeNeed at its default, and the section is written for
    // them all the same.
    EXPECT_NE(first->screen.find("[magic_charge_need]"), std::string::npos);
}

// The width of EverySection, so At gives cell numbers for that level alone: At(6, 3) is 6 * 9 + 3
// = 57. If that board changes its columns, this has to follow.
constexpr int kCols = 9;
constexpr int At(int row, int column) {
    return row * kCols + column;
}

// What the single target from Board loads as. The sprite number is one below the colour, so colour
// 2 shows f1.
const GameTarget kCookie2Of10(GameTargetType::Cookie, 2, 10, "Prefabs/Cookies/f1");

// The amounts of EverySection come from its board: 72 cells less two missing corners and one
// covered cell give 69 for the carpet, the firefly box gives its 2 layers, and the stone count is
// 1 because the stone in oil is left out. The bear target stands in place of one for the two jelly
// cells.
INSTANTIATE_TEST_SUITE_P(
    Levels, LevelWriterRoundTrip,
    ::testing::Values(
        RoundTripCase{"Plain", &Plain, {}, {}, {kCookie2Of10}},
        RoundTripCase{
            "EverySection",
            &EverySection,
            {{At(1, 0), ItemType::Cookie3RowBreaker},
             {At(1, 1), ItemType::Egg2},
             {At(1, 2), ItemType::Cookie1ColumnBreaker},
             {At(1, 3), ItemType::Cookie5BombBreaker},
             {At(1, 4), ItemType::Butterfly6},
             {At(0, 8), ItemType::CookieRainbow},
             {At(5, 0), ItemType::MoveStaticStone2},
             {At(6, 3), ItemType::Timebomb},
             {At(6, 5), ItemType::Factory},
             {At(6, 6), ItemType::HardStone},
             {At(6, 7), ItemType::FireflyBox}},
            {{At(2, 2), ItemType::Cookie4BombBreaker}, {At(6, 0), ItemType::MoveStaticStone3}},
            {GameTarget(GameTargetType::Footcloth, 99, 69, "Prefabs/Items/footcloth"),
             GameTarget(GameTargetType::Firefly, -1, 2, "Prefabs/Items/target_firefly"),
             GameTarget(GameTargetType::Stone, -1, 1, "Prefabs/Items/stone1"),
             GameTarget(GameTargetType::Lock, -1, 2, "Prefabs/Items/lock1"),
             GameTarget(GameTargetType::Cookie, 1, 12, "Prefabs/Cookies/f0"),
             GameTarget(GameTargetType::Cat, ItemType::Cat1, 1, 1, "Prefabs/Items/f12"),
             GameTarget(GameTargetType::Lock, 99, 2, "Prefabs/Items/lock1"),
             GameTarget(GameTargetType::Chocolate, 99, 3, "Prefabs/Items/chocolate1"),
             GameTarget(GameTargetType::Bear, 99, 1, "Prefabs/JellyBear/jellybear")}},
        RoundTripCase{"SwapLesson", &SwapLesson, {}, {}, {kCookie2Of10}},
        RoundTripCase{"OneEntranceTwoExits", &OneEntranceTwoExits, {}, {}, {kCookie2Of10}},
        RoundTripCase{"JellyOnly",
                      &JellyOnly,
                      {},
                      {},
                      {GameTarget(GameTargetType::Jelly, 99, 3, "Prefabs/JellyBear/jelly1")}}),
    CaseName<RoundTripCase>);

// The canonical form of a small level, byte for byte.
TEST(LevelWriterTest, WritesTheCanonicalForm) {
    LevelDescription level = Board(2, 3);
    level.pieces[1] = Piece{ItemType::Cookie3};
    level.pieces[5] = Piece{ItemType::Stone1Layer};
    level.timers = {0, 0, 15, 0, 0, 0};
    // The text counts rows from the bottom. With two rows, row 0 is written as 1 and row 1 as 0,
    // so the spawners become 1,0 and 1,2 and the exit at (1, 2) becomes 0,2.
    level.spawners = {{0, 0}, {0, 2}};
    level.exits = {{1, 2}};
    level.autoTargets = {GameTargetType::Stone};
    const Result<LevelTexts> texts = LevelWriter::Write(level);
    ASSERT_TRUE(texts.ok()) << texts.error();
    // The grids differ in form: map rows have no commas, symbol rows have them between the cells,
    // and timer rows end with one as well. Sections without content are left out, and the
    // automatic target comes before the numbered one.
    EXPECT_EQ(texts->screen,
              "[screen]\r\n"
              "[map]\r\n111\r\n111\r\n[map]\r\n"
              "[new]1,0 1,2[new]\r\n"
              "[symbol]\r\n*,2,*\r\n*,*,A\r\n[symbol]\r\n"
              "[exit]\r\n0,2\r\n[exit]\r\n"
              "[timer]\r\n0,0,15,\r\n0,0,0,\r\n[timer]\r\n"
              "[screen]\r\n"
              "[config]\r\n[row_count]2[row_count]\r\n[column_count]3[column_count]\r\n"
              "[color_count]4[color_count]\r\n[moves_total]15[moves_total]\r\n[config]\r\n"
              "[magic_charge_need]200[magic_charge_need]\r\n"
              "[target]\r\n[target_stone_0_auto]\r\n[target_s1]10[target_s1]\r\n[target]\r\n");
    EXPECT_FALSE(texts->hide.has_value());
}

struct WriteErrorCase {
    const char* name;
    // Spoils one thing on a good 3 x 4 board. The lambdas in the table capture nothing, so they
    // convert to this plain function pointer.
    void (*spoil)(LevelDescription&);
    const char* message;  // a part of the failure
};

class LevelWriterErrors : public ::testing::TestWithParam<WriteErrorCase> {};

TEST_P(LevelWriterErrors, RefusesWithWhatAndWhere) {
    LevelDescription level = Board(3, 4);
    GetParam().spoil(level);
    // Starts just before the writing, so the one error counted below comes from the writer and
    // must carry the same message as the result.
    LogLines log;
    const Result<LevelTexts> texts = LevelWriter::Write(level);
    ASSERT_FALSE(texts.ok());
    EXPECT_NE(texts.error().find(GetParam().message), std::string::npos) << texts.error();
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find(GetParam().message), std::string::npos) << log.errors[0];
}

// Rows and columns in the messages count from 0: on four columns pieces[6] is row 1, column 2, and
// map[11] is row 2, column 3. Roads count from 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelWriterErrors,
    ::testing::Values(
        WriteErrorCase{"ShortSymbolGrid", [](LevelDescription& l) { l.pieces.pop_back(); },
                       "symbol: 11 cells given, the board has 3 x 4 = 12"},
        WriteErrorCase{
            "KindWithoutCode",
            [](LevelDescription& l) { l.pieces[6] = Piece{ItemType::Cookie2RowBreaker}; },
            "symbol, cell (row 1, column 2): Cookie2RowBreaker has no symbol code"},
        WriteErrorCase{"ThreeLayersOfChocolate",
                       [](LevelDescription& l) {
                           l.pieces[0] = Piece{ItemType::Chocolate, 3};
                       },
                       "chocolate of 3 layers"},
        WriteErrorCase{"MapValue", [](LevelDescription& l) { l.map[11] = 2; },
                       "map, cell (row 2, column 3): 2 is neither 0"},
        WriteErrorCase{"StoneOfSixLayers",
                       [](LevelDescription& l) {
                           Put(l, l.moveStaticStone, {0, 1}, 6);
                       },
                       "move_static_stone, cell (row 0, column 1): 6 is not 0 to 5"},
        WriteErrorCase{"ExitOffTheBoard",
                       [](LevelDescription& l) {
                           // Row 3 is the first one past a board of three rows.
                           l.exits = {{3, 0}};
                       },
                       "exit: the cell (row 3, column 0) is off the 3 x 4 board"},
        WriteErrorCase{"CellPastOneDigit",
                       [](LevelDescription& l) {
                           // Rows are written from the bottom, so on twelve rows the top row
                           // becomes 12 - 1 - 0 = 11, which does not fit the single digit of this
                           // section.
                           l = Board(12, 4);
                           l.spawners = {{0, 1}};
                       },
                       "new: the cell (row 0, column 1) needs two digits"},
        WriteErrorCase{"FactoryColour",
                       [](LevelDescription& l) {
                           Put(l, l.factories, {1, 1}, 7);
                       },
                       "factory_symbol, cell (row 1, column 1): colour 7"},
        WriteErrorCase{"BearLetter",
                       [](LevelDescription& l) {
                           // Filled with '0' first, so the letter at index 8, row 2 and column 0,
                           // is the only wrong one.
                           l.bears.assign(12, '0');
                           l.bears[8] = 'e';
                       },
                       "jelly_bear, cell (row 2, column 0): 'e' is neither a bear letter"},
        WriteErrorCase{"TargetTwice",
                       [](LevelDescription& l) { l.targets.push_back(l.targets.front()); },
                       "is given twice"},
        WriteErrorCase{"CookieColourSeven",
                       [](LevelDescription& l) {
                           l.targets = {{GameTargetType::Cookie, 7, 5}};
                       },
                       "no key names a Cookie target of colour 7"},
        WriteErrorCase{"RatioName", [](LevelDescription& l) { l.ratios["radio_color_9"] = 10; },
                       "\"radio_color_9\" is no spawn-ratio name"},
        WriteErrorCase{"RatioBelowOne", [](LevelDescription& l) { l.ratios["radio_tool_1"] = 0; },
                       "radio/radio_tool_1: 0 is ignored"},
        WriteErrorCase{"Booster", [](LevelDescription& l) { l.magicSelect = {3}; },
                       "magic_select: booster 3"},
        WriteErrorCase{"EmptyRoad", [](LevelDescription& l) { l.roads = {{}}; },
                       "road 1 has no cells"},
        WriteErrorCase{"HiddenGridSize",
                       [](LevelDescription& l) {
                           // The optional needs a value before its pieces can be sized. Four cells
                           // then stand against the twelve of the board.
                           l.hidden = LevelDescription::Hidden{};
                           l.hidden->pieces.resize(4);
                       },
                       "hidden symbol: 4 cells given"},
        WriteErrorCase{"NoBoard", [](LevelDescription& l) { l.rows = 0; },
                       "config: a board of 0 x 4"}),
    CaseName<WriteErrorCase>);

}  // namespace
}  // namespace crumble
