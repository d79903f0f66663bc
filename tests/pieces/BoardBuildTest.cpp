/*
 * Builds real boards from small text pictures and checks what the build leaves behind: cell
 * positions and lookups, holes, bars, roads, oil, jelly, locks, bears, portals, cakes, the start
 * clean-up and the counts copied from the level. A test passes Build a lambda that edits the level
 * model after the picture has filled it and before the board exists. Build then runs one frame, so
 * the checks see a board that has started. Several tests also read the level model back, because
 * the build corrects targets and bear data there.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "level/GameTarget.h"
#include "pieces/BoardFixture.h"
#include "pieces/Footcloth.h"
#include "pieces/Jelly.h"
#include "pieces/Lock.h"
#include "pieces/MovableOil.h"
#include "pieces/Oil.h"
#include "pieces/Tile.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/time/Clock.h"

namespace crumble {
namespace {

using Cells = std::vector<std::pair<int, int>>;

// Keeps the order of the input, so comparing the result with a Cells list checks the order of a
// query as well as its contents. Pairs are row, then column.
Cells Positions(const std::vector<Node*>& nodes) {
    Cells cells;
    for (const Node* node : nodes) cells.emplace_back(node->i, node->j);
    return cells;
}

// Looks at direct children only and returns the first match or null. Matching a prefix lets a test
// find a bar before it knows which of the two bar names was used.
Transform* ChildNamed(const Transform& parent, std::string_view prefix) {
    for (Transform* child : parent.children())
        if (child->gameObject().name().starts_with(prefix)) return child;
    return nullptr;
}

class BoardBuildTest : public test::BoardFixture {};

TEST_F(BoardBuildTest, CellsSitOnTheGridCentredOnTheBoard) {
    // Nine rows of eight cells, 2 units apart and centred on the origin: x is -7 + 2 * j and y is
    // 8 - 2 * i, so cell (8, 7) lies at (7, -8). Rows run downwards.
    std::vector<std::string> rows(9, "1 2 3 4 1 2 3 4");
    Build(rows);
    EXPECT_EQ(board().NodeLocalPosition(0, 0), (Vector3{-7, 8, 0}));
    EXPECT_EQ(board().NodeLocalPosition(8, 7), (Vector3{7, -8, 0}));
    EXPECT_EQ(Cell(8, 7).transform().position(), (Vector3{7, -8, 0}));
    // The index is i * columns + j, here 2 * 8 + 3 = 19. The object's name carries the same
    // number.
    EXPECT_EQ(Cell(2, 3).OrderOnBoard(), 19);
    EXPECT_EQ(Cell(2, 3).gameObject().name(), "Node 19");
    // One step off each of the four sides must give null, not a cell wrapped round from the next
    // row.
    EXPECT_EQ(board().GetNode(-1, 0), nullptr);
    EXPECT_EQ(board().GetNode(0, -1), nullptr);
    EXPECT_EQ(board().GetNode(9, 0), nullptr);
    EXPECT_EQ(board().GetNode(0, 8), nullptr);
    EXPECT_EQ(board().GetNode(8, 7), board().nodes.back().get());
}

TEST_F(BoardBuildTest, NeighbourLookupsIgnoreBarsAndHoles) {
    // The bar separates (0, 0) from (1, 0) and the hole is at (0, 1). Both cells must still come
    // back as neighbours, so code that moves pieces has to ask about bars and CanStoreItem itself.
    Build({"1 . 2", "3 4 5"}, 6, [](LevelLoader& level) {
        level.barData.push_back({Vector2(0, 0), Vector2(1, 0)});
    });
    const Node& corner = Cell(0, 0);
    EXPECT_EQ(corner.RightNeighbor(), &Cell(0, 1));
    EXPECT_FALSE(corner.RightNeighbor()->CanStoreItem());
    EXPECT_EQ(corner.BottomNeighbor(), &Cell(1, 0));
    EXPECT_EQ(corner.BottomRightNeighbor(), &Cell(1, 1));
    EXPECT_EQ(corner.TopNeighbor(), nullptr);
    EXPECT_EQ(corner.leftNeighbor(), nullptr);
    EXPECT_EQ(corner.TopLeftNeighbor(), nullptr);
    EXPECT_EQ(corner.TopRightNeighbor(), nullptr);
    EXPECT_EQ(corner.BottomLeftNeighbor(), nullptr);
    EXPECT_EQ(Cell(1, 2).BottomNeighbor(), nullptr);
    EXPECT_EQ(Cell(1, 2).TopLeftNeighbor(), &Cell(0, 1));
}

TEST_F(BoardBuildTest, QueriesListCellsInRowOrder) {
    Build({"1 2 3 4 5", "2 3 4 5 1", "3 4 5 1 2"});
    // A diamond holds the cells whose row and column distances add up to at most the radius,
    // clipped to the grid. From the corner with radius 2 that leaves six, and radius 0 gives the
    // cell itself.
    EXPECT_EQ(Positions(board().GetDiamondNodes(Cell(0, 0), 2)),
              (Cells{{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {2, 0}}));
    EXPECT_EQ(Positions(board().GetDiamondNodes(Cell(1, 2), 0)), (Cells{{1, 2}}));
    EXPECT_EQ(board().GetRowNodes(1).size(), 5u);
    EXPECT_EQ(Positions(board().GetColumnNodes(4)), (Cells{{0, 4}, {1, 4}, {2, 4}}));
    // The centre cell is part of its own surroundings, so a corner yields four cells and not
    // three.
    EXPECT_EQ(Positions(board().GetAroundNodes(Cell(0, 4))),
              (Cells{{0, 3}, {0, 4}, {1, 3}, {1, 4}}));
    EXPECT_EQ(board().GetItems(ItemType::Cookie5).size(), 3u);
}

TEST_F(BoardBuildTest, AHoleGetsACellAndAnEmptyTileOnly) {
    Build({"1 . 2"}, 6, [](LevelLoader& level) {
        // Index 1 is the hole at (0, 1). The jelly and lock are put in the model by hand to show
        // that the build ignores layer data on a hole.
        level.jellyLayerData[1] = JellyType::Jelly1;
        level.lockLayerData[1] = LockType::Lock1;
    });
    const Node& hole = Cell(0, 1);
    EXPECT_EQ(hole.tile->gameObject().name(), "NoneTile");
    EXPECT_FALSE(hole.item);
    EXPECT_FALSE(hole.jelly);
    EXPECT_FALSE(hole.lockScript);
    EXPECT_EQ(ChildNamed(hole.transform(), "Mask"), nullptr);
    EXPECT_NE(ChildNamed(Cell(0, 0).transform(), "Mask"), nullptr);
    ASSERT_TRUE(hole.goBlur);
    EXPECT_FALSE(hole.goBlur->activeSelf()) << "the blur starts switched off";
}

struct BarCase {
    const char* name;
    Vector2 a;
    Vector2 b;
    const char* bar;  // "" when no bar is drawn
    // Pointers to members let the table name the flag expected on each cell. They are null in the
    // case without a bar, where the test returns before using them.
    bool Node::*flagA;
    bool Node::*flagB;
};

// GoogleTest finds this by argument lookup and prints the case name in a failure instead of the
// raw bytes of the struct.
void PrintTo(const BarCase& c, std::ostream* out) {
    *out << c.name;
}

class BarTest : public test::BoardFixture, public ::testing::WithParamInterface<BarCase> {};

TEST_P(BarTest, SetsTheFacingFlagsOfBothCells) {
    const BarCase& c = GetParam();
    Build({"1 2 .", "3 4 5"}, 6, [&](LevelLoader& level) { level.barData.push_back({c.a, c.b}); });
    // In bar data x is the row and y the column, unlike positions in the world.
    Node& a = Cell(static_cast<int>(c.a.x), static_cast<int>(c.a.y));
    Node& b = Cell(static_cast<int>(c.b.x), static_cast<int>(c.b.y));
    Transform* bar = ChildNamed(board().transform(), "map_bar_d");
    // Next to a hole neither the sprite nor a flag on the first cell may appear. Returning here
    // also keeps the null member pointers below from being used.
    if (std::string(c.bar).empty()) {
        EXPECT_EQ(bar, nullptr);
        EXPECT_FALSE(a.leftBar || a.rightBar || a.topBar || a.bottomBar);
        return;
    }
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->gameObject().name(), c.bar);
    // The bar is centred on the edge the two cells share, halfway between their centres.
    EXPECT_EQ(bar->position(), (a.transform().position() + b.transform().position()) * 0.5f);
    EXPECT_TRUE(a.*c.flagA);
    EXPECT_TRUE(b.*c.flagB);
}

// A bar between rows is map_bar_d0 and one between columns is map_bar_d1. Giving the ends in
// reverse order must keep the name and swap the flags: from (1, 1) to (0, 1) the first cell gets
// topBar and the second bottomBar.
INSTANTIATE_TEST_SUITE_P(
    Bars, BarTest,
    ::testing::Values(
        BarCase{"BetweenTwoRows", {0, 0}, {1, 0}, "map_bar_d0", &Node::bottomBar, &Node::topBar},
        BarCase{"BetweenTwoRowsGivenLowerFirst",
                {1, 1},
                {0, 1},
                "map_bar_d0",
                &Node::topBar,
                &Node::bottomBar},
        BarCase{"BetweenTwoColumns", {0, 0}, {0, 1}, "map_bar_d1", &Node::rightBar, &Node::leftBar},
        BarCase{"BetweenTwoColumnsGivenRightFirst",
                {1, 2},
                {1, 1},
                "map_bar_d1",
                &Node::leftBar,
                &Node::rightBar},
        BarCase{"NextToAHoleIsNotDrawn", {0, 1}, {0, 2}, "", nullptr, nullptr}),
    [](const ::testing::TestParamInfo<BarCase>& param) { return std::string(param.param.name); });

TEST_F(BoardBuildTest, BarsAndRoadsOffTheGridAreSkippedWithALogLine) {
    Build({"1 2"}, 6, [](LevelLoader& level) {
        // Column 2 is just past the end of this two-cell row. A bar needs both ends, so it is
        // dropped whole and leaves no flag, while the road loses only its point (5, 5) and keeps
        // the other two.
        level.barData.push_back({Vector2(0, 1), Vector2(0, 2)});
        level.roadData.push_back({Vector2(0, 0), Vector2(0, 1), Vector2(5, 5)});
    });
    EXPECT_FALSE(Cell(0, 1).rightBar);
    EXPECT_EQ(log.Count(Log::Level::Warning, {"frame bar"}), 1);
    EXPECT_EQ(log.Count(Log::Level::Warning, {"conveyor road"}), 1);
    ASSERT_EQ(board().roads.size(), 1u);
    EXPECT_EQ(board().roads[0].size(), 2u);
}

TEST_F(BoardBuildTest, OilLiesOnlyOnMatchingPiecesAndTheAutomaticTargetCountsItLast) {
    // Oil is asked for on all five cells but stays on two, (0, 0) and (0, 4). The automatic
    // target's 99 is therefore replaced by 2, and the target moves from first place to behind the
    // cookie target.
    Build({"1/o2 s2/o1 _/o1 K1/o1 F3/o1"}, 6, [](LevelLoader& level) {
        level.AutoOilTarget = true;
        level.AddTarget(GameTarget(GameTargetType::Oil, -1, 99, "Prefabs/Items/Oil1"));
        level.AddTarget(GameTarget(GameTargetType::Cookie, 2, 10, "Prefabs/Cookies/f1"));
    });
    EXPECT_TRUE(Cell(0, 0).oil);
    EXPECT_EQ(Cell(0, 0).oil->type, OilType::Oil2);
    EXPECT_FALSE(Cell(0, 1).oil) << "not on a stone";
    EXPECT_FALSE(Cell(0, 2).oil) << "not on an empty cell";
    EXPECT_FALSE(Cell(0, 3).oil) << "not on a cat";
    EXPECT_TRUE(Cell(0, 4).oil);
    const auto& targets = level().gameTargetData;
    ASSERT_EQ(targets.size(), 2u);
    EXPECT_EQ(targets[0]->type, GameTargetType::Cookie);
    EXPECT_EQ(*targets[1], GameTarget(GameTargetType::Oil, -1, 2, "Prefabs/Items/Oil1"));
}

TEST_F(BoardBuildTest, AnAutomaticOilTargetWithNoOilLaidGoes) {
    // The only oil is asked for on a stone, so none is laid. The count of 0 removes the target
    // altogether, since a target of 0 is not kept.
    Build({"s1/o1 2"}, 6, [](LevelLoader& level) {
        level.AutoOilTarget = true;
        level.AddTarget(GameTarget(GameTargetType::Oil, -1, 5, "Prefabs/Items/Oil1"));
    });
    EXPECT_TRUE(level().gameTargetData.empty());
}

TEST_F(BoardBuildTest, MarkersAreLinkedToTheirCells) {
    // Markers after the slash can be combined: j2l1 puts both a jelly and a lock on the first
    // cell. The third cell has a lock and no piece.
    Build({"1/j2l1 2/j1 _/l2"});
    ASSERT_TRUE(Cell(0, 0).jelly);
    EXPECT_EQ(Cell(0, 0).jelly->type, JellyType::Jelly2);
    EXPECT_EQ(Cell(0, 0).jelly->node.get(), &Cell(0, 0));
    EXPECT_EQ(Cell(0, 0).lockScript->type, LockType::Lock1);
    EXPECT_EQ(Cell(0, 1).jelly->type, JellyType::Jelly1);
    EXPECT_EQ(Cell(0, 2).lockScript->type, LockType::Lock2) << "a lock needs no piece";
    EXPECT_EQ(Cell(0, 0).lockScript->gameObject().GetComponent<SpriteRenderer>()->sortingOrder(),
              11);
}

// Lays each bear size in turn on a fresh 8 by 8 board. The longest ones, 4 by 8 and 8 by 4, fill a
// whole side, so they fit only if the rectangle grows up and to the right from its bottom-left
// cell.
TEST_F(BoardBuildTest, BearsOfEverySizeCoverTheirRectangleOrAreDropped) {
    struct Bear {
        const char* letter;
        int rows;
        int columns;
    };
    for (const Bear bear : {Bear{"a", 1, 2}, Bear{"b", 2, 4}, Bear{"c", 3, 6}, Bear{"d", 4, 8},
                            Bear{"H", 2, 1}, Bear{"i", 4, 2}, Bear{"j", 6, 3}, Bear{"k", 8, 4}}) {
        SCOPED_TRACE(bear.letter);
        std::vector<std::string> rows(8, "1/j1 2/j1 3/j1 4/j1 5/j1 6/j1 1/j1 2/j1");
        Build(rows, 6, [&](LevelLoader& level) {
            level.bearLayerData.assign(64, TargetBearData("0", std::nullopt, 0));
            // Row 7, column 0 gives 7 * 8 + 0 = 56. The position in the vector and the last
            // argument name the same cell.
            level.bearLayerData[56] = TargetBearData(bear.letter, std::nullopt, 56);  // bottom-left
            level.AddTarget(GameTarget(GameTargetType::Bear, 99, 1, ""));
        });
        const TargetBearData& laid = level().bearLayerData[56];
        ASSERT_TRUE(laid.nodes.has_value());
        EXPECT_EQ(static_cast<int>(laid.nodes->size()), bear.rows * bear.columns);
        ASSERT_TRUE(laid.bearGameObject);
        const Vector3 scale = laid.bearGameObject->transform().localScale();
        const float shortSide = static_cast<float>(std::min(bear.rows, bear.columns));
        // The scale follows the shorter side, so a bear of 2 by 1 uses factor 1 and one of 8 by 4
        // uses factor 4, whichever way it lies.
        EXPECT_FLOAT_EQ(scale.x, board().bearScale.x * shortSide);
        EXPECT_EQ(level().gameTargetData[0]->amount, 1);
        // The references are copied first because the board's own list goes with it. Destroying
        // the board at once also clears the way for the next size in the loop.
        const std::vector<Ref<Node>> cells = board().nodes;
        GameObject::DestroyImmediate(&board().gameObject());
        for (const Ref<Node>& cell : cells) EXPECT_FALSE(cell) << "cells go with their board";
    }
}

TEST_F(BoardBuildTest, ABearLeavingTheGridIsDroppedAndItsTargetLowered) {
    Build({"1/j1 2/j1"}, 6, [](LevelLoader& level) {
        level.bearLayerData.assign(2, TargetBearData("0", std::nullopt, 0));
        // Bear a is one row by two columns. Starting at column 1 of a two-cell row it would need
        // column 2, so its entry is reset to type 0 and the target drops from 2 to 1.
        level.bearLayerData[1] = TargetBearData("a", std::nullopt, 1);
        level.AddTarget(GameTarget(GameTargetType::Bear, 99, 2, ""));
    });
    EXPECT_EQ(level().bearLayerData[1].type, "0");
    EXPECT_FALSE(level().bearLayerData[1].bearGameObject);
    EXPECT_EQ(level().gameTargetData[0]->amount, 1);
}

TEST_F(BoardBuildTest, OneToOnePortalsLinkPlayableCells) {
    Build({"1 2 .", "3 4 5"}, 6, [](LevelLoader& level) {
        // Points are row, then column, and the built dictionary is keyed by the entrance's cell
        // index, so (0, 0) becomes key 0. The second portal ends in a hole and gets no entry.
        level.fromToDict[Vector2(0, 0)] = Vector2(1, 0);
        level.fromToDict[Vector2(0, 1)] = Vector2(0, 2);  // the exit is a hole
    });
    ASSERT_EQ(board().fromToNodeDict.size(), 1u);
    EXPECT_EQ(board().fromToNodeDict.at(0).get(), &Cell(1, 0));
    EXPECT_FALSE(board().multiFromTo);
}

TEST_F(BoardBuildTest, OneToManyPortalsLeaveOutExitsThatHoldNoPiece) {
    Build({"1 2 .", "3 4 5"}, 6, [](LevelLoader& level) {
        level.fromOneToMulti = true;
        // The middle exit (0, 2) is a hole. The other two must stay in the order given, and the
        // one-to-one dictionary stays empty in this mode.
        level.dictMultipleFromTo[GridPoint(0, 0)] = {GridPoint(1, 0), GridPoint(0, 2),
                                                     GridPoint(1, 2)};
    });
    EXPECT_TRUE(board().multiFromTo);
    EXPECT_TRUE(board().fromToNodeDict.empty());
    ASSERT_EQ(board().dictMultipleNodeFromTo.size(), 1u);
    const auto& exits = board().dictMultipleNodeFromTo.at(0);
    ASSERT_EQ(exits.size(), 2u);
    EXPECT_EQ(exits[0].get(), &Cell(1, 0));
    EXPECT_EQ(exits[1].get(), &Cell(1, 2));
}

TEST_F(BoardBuildTest, CakesAreNumberedWithoutGaps) {
    Build({"_ _ _ _ _ _", "_ _ _ _ _ _"}, 6, [](LevelLoader& level) {
        for (int k : {0, 1, 3}) {
            for (int part = 0; part < 4; ++part) {
                // Each cake is a 2 by 2 block, with parts 0 and 1 above parts 2 and 3. Cake 3 is
                // drawn in the third block: its part 3 lands on 1 * 6 + 2 * 2 + 1 = 11, the last
                // cell.
                const int index = (part / 2) * 6 + (k == 3 ? 2 : k) * 2 + part % 2;
                ItemData& data = level.itemDetailedInfomation[static_cast<std::size_t>(index)];
                data.type = ItemType::Cake;
                data.cakeIndex = k;
                data.cakePart = part;
                data.layerNumber = 3;
                level.itemLayerData[static_cast<std::size_t>(index)] = ItemType::Cake;
            }
        }
    });
    EXPECT_EQ(Piece(0, 1)->spriteView->sprite()->name(), "cake_right_top3");
    EXPECT_EQ(Piece(0, 1)->layerNumber, 3);
    // Cakes 0 and 1 are registered. Cake 3 comes after the missing number 2 and gets no entry,
    // although its pieces are in the level data.
    ASSERT_EQ(board().cakeIndexDict.size(), 2u);
    EXPECT_EQ(board().cakeIndexDict.at(1).cakeParts.size(), 4u);
    EXPECT_EQ(board().cakeIndexDict.count(3), 0u);
}

TEST_F(BoardBuildTest, StartBoardCleanUpLeavesNoLineAndKeepsFixedPieces) {
    // A question mark lets the build recolour a piece. The three 1s that start the top row and the
    // 3s in the middle row would be lines, while the three 2s are fixed and must survive.
    Build({"1? 1? 1? 2 2 2", "3? 3 3? 4 5 4", "1? 4 3? 5 4 5"}, 5);
    int lines = 0;
    // GetMatches reports a line once for each cell it starts from, so the one line of 2s gives 3.
    // A line with a random piece in it means the clean-up missed one.
    for (const auto* line : board().GetMatches(FindDirection::None, 3)) {
        ++lines;
        for (const Ref<Item>& piece : *line) EXPECT_FALSE(piece->IsOriginRandom());
    }
    EXPECT_EQ(lines, 3) << "the fixed line of 2s stays, counted from each of its cells";
    EXPECT_EQ(Piece(0, 3)->color, 2);
    EXPECT_EQ(Piece(1, 1)->color, 3);
    // Recolouring must change type and colour together, or a piece would show one colour and match
    // as another.
    for (int j = 0; j < 3; ++j)
        EXPECT_EQ(Piece(0, j)->type, *ItemTypes::Cookie(Piece(0, j)->color));
}

TEST_F(BoardBuildTest, StartCopiesTheLevelsCountsAndDelaysTheFirstHint) {
    // Read before Build because Build runs a frame. The board starts on that frame, so the
    // expected hint time is one frame plus 9 seconds after this value.
    const Ticks before = Clock::Current().time();
    Build({"1 2"}, 6, [](LevelLoader& level) {
        level.moves = 17;
        level.timeTotal = 40;
        level.magicChargePoint = 150;
    });
    EXPECT_EQ(board().moveLeft, 17);
    EXPECT_EQ(board().timeLeft, 40);
    EXPECT_EQ(board().MagicChargeNeed, 150);
    EXPECT_EQ(board().targetScore, 100) << "a level without a target score keeps the bar's own";
    const Ticks firstFrame = before + kTicksPerFrame;
    EXPECT_EQ(SecondsToTicks(board().nextHintTime), firstFrame + SecondsToTicks(9));
}

TEST_F(BoardBuildTest, TheLevelsTargetScoreFillsTheScoreBar) {
    Build({"1 2"}, 6, [](LevelLoader& level) { level.targetScore = 640; });
    EXPECT_EQ(board().targetScore, 640);
}

TEST_F(BoardBuildTest, CountsDropPiecesThatHaveGone) {
    Build({"1 2"});
    board().listDestroyingItem.emplace_back(Piece(0, 0));
    board().DroppingItemList.emplace_back(Piece(0, 1));
    EXPECT_EQ(board().DestroyingItem(), 1);
    // One piece goes by Destroy and the other by DestroyImmediate, with no frame run afterwards.
    // Both must leave the counts at once, since a dead entry would keep the board looking busy.
    GameObject::Destroy(&Piece(0, 0)->gameObject());
    GameObject::DestroyImmediate(&Piece(0, 1)->gameObject());
    EXPECT_EQ(board().DestroyingItem(), 0);
    EXPECT_EQ(board().DroppingItem(), 0);
    EXPECT_FALSE(Cell(0, 1).item) << "the cell's link reads empty once its piece has gone";
}

}  // namespace
}  // namespace crumble
