/*
 * Checks how removed pieces, markers, bears and cats lower the amounts of a level's targets. Each
 * board is a small grid written as text, and a callback passed to Build puts the targets and any
 * extra layers into the level. The tests then collect, hit or explode something, or just let
 * frames run, and compare the amounts in target order. Some things count within the call itself,
 * while a bear counts on arrival and cats wait for the board's own scan. Nearly all tests also
 * require an error log that stayed empty.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/Board.h"
#include "level/GameTarget.h"
#include "pieces/BoardFixture.h"
#include "pieces/Jelly.h"
#include "pieces/Oil.h"
#include "services/Configure.h"

namespace crumble::test {
namespace {

// A target as a test writes it: kind, colour, amount.
struct Wanted {
    GameTargetType type;
    // For a cat target 2 selects Cat2 and any other value Cat1; AddTargets makes that choice.
    int color;
    int amount;
};

// Targets keep the order in which they are written. That order matters, because a piece that fits
// several targets counts for the last of them.
void AddTargets(LevelLoader& level, const std::vector<Wanted>& targets) {
    for (const Wanted& target : targets) {
        // Just the Cat kind names a piece here; the others pass None and are told apart by type
        // and colour.
        const ItemType cat = target.type != GameTargetType::Cat ? ItemType::None
                             : target.color == 2                ? ItemType::Cat2
                                                                : ItemType::Cat1;
        level.AddTarget(GameTarget(target.type, cat, target.color, target.amount,
                                   std::string(Configure::Cookie1)));
    }
}

// The amounts come in the order of the targets, so one comparison shows both what was lowered and
// what was left alone.
std::vector<int> Amounts(const LevelLoader& level) {
    std::vector<int> amounts;
    for (const auto& target : level.gameTargetData) amounts.push_back(target->amount);
    return amounts;
}

// A 3x3 board of plain pieces with `piece` in the middle.
std::vector<std::string> AroundMiddle(const std::string& piece) {
    // The 1s and 2s alternate along the border, so none of its four sides is a line of three.
    return {"1 2 1", "2 " + piece + " 2", "1 2 1"};
}

// --- which target a removed piece counts for ------------------------------------------

struct CountCase {
    const char* name;
    std::string piece;
    std::vector<Wanted> targets;
    // One amount for each target, in the same order as targets.
    std::vector<int> after;
    int icons;  // icons sent to the bar
};

class CollectItemCount : public BoardFixture, public ::testing::WithParamInterface<CountCase> {};

TEST_P(CollectItemCount, LowersTheLastMatchingTargetOnly) {
    const CountCase& c = GetParam();
    Board& board =
        Build(AroundMiddle(c.piece), 6, [&c](LevelLoader& level) { AddTargets(level, c.targets); });
    // An icon is a new child of the board and is made within the call, so the difference between
    // the child counts is the number of icons sent.
    const int children = board.transform().childCount();
    // CollectItem is called directly, without destroying the piece, so the counting is seen on its
    // own.
    board.CollectItem(Piece(1, 1));
    EXPECT_EQ(Amounts(level()), c.after);
    EXPECT_EQ(board.transform().childCount() - children, c.icons);
    EXPECT_EQ(log.ErrorCount(), 0) << log.All();
}

using T = GameTargetType;
// A line breaker of colour 3 fits both a Cookie 3 and a Line target. With Line last the result is
// {5, 4} for Line, and with the order reversed the 4 belongs to Cookie, so position decides and
// not the kind. Layered blockers count at layer 1 alone: s1 takes a stone target from 3 to 2, s2
// leaves it at 3. In this table blockers send no icon even when they count.
INSTANTIATE_TEST_SUITE_P(
    Kinds, CollectItemCount,
    ::testing::Values(
        CountCase{
            "LineBreakerAfterItsColour", "C3", {{T::Cookie, 3, 5}, {T::Line, 99, 5}}, {5, 4}, 1},
        CountCase{
            "LineBreakerBeforeItsColour", "R3", {{T::Line, 99, 5}, {T::Cookie, 3, 5}}, {5, 4}, 1},
        CountCase{"BombAfterItsColour", "B2", {{T::Cookie, 2, 5}, {T::Bomb, 99, 5}}, {5, 4}, 1},
        CountCase{"ColourPiece", "S", {{T::Same, 99, 2}}, {1}, 1},
        CountCase{"PlainOfAnotherColour", "3", {{T::Cookie, 2, 5}}, {5}, 0},
        CountCase{"PlainOfItsColour", "3", {{T::Cookie, 3, 5}}, {4}, 1},
        CountCase{"EggOfItsColour", "E3", {{T::Cookie, 3, 5}}, {4}, 1},
        CountCase{"TimeBombOfItsColour", "T3", {{T::Cookie, 3, 5}}, {4}, 1},
        CountCase{"LastLayerOfAStone", "s1", {{T::Stone, 0, 3}}, {2}, 0},
        CountCase{"OuterLayerOfAStone", "s2", {{T::Stone, 0, 3}}, {3}, 0},
        CountCase{"LastLayerOfAHardStone", "H1", {{T::HardStone, 0, 3}}, {2}, 0},
        CountCase{"OuterLayerOfAHardStone", "H2", {{T::HardStone, 0, 3}}, {3}, 0},
        CountCase{"LastLayerOfACoconut", "N1", {{T::Coconut, 0, 3}}, {2}, 0},
        CountCase{"OuterLayerOfACoconut", "N2", {{T::Coconut, 0, 3}}, {3}, 0},
        CountCase{"OneLayerChocolate", "X", {{T::Chocolate, 99, 3}}, {2}, 0},
        CountCase{"TwoLayerChocolate", "X2", {{T::Chocolate, 99, 3}}, {3}, 0},
        CountCase{"CatsLeaveOnlyByTheExits", "K1", {{T::Cat, 1, 3}}, {3}, 0},
        // The target it counts for is met: no icon, and no other target instead.
        CountCase{"ItsTargetIsMet", "C3", {{T::Cookie, 3, 5}, {T::Line, 99, 0}}, {5, 0}, 0},
        CountCase{"AMetTargetStaysAtZero", "s1", {{T::Stone, 0, 0}}, {0}, 0}),
    [](const auto& param) { return std::string(param.param.name); });

// --- layered blockers removed through their real destroy count once, at their last layer ---

struct LayeredCase {
    const char* name;
    std::string piece;
    GameTargetType target;
    int layers;
};

class CollectLayered : public BoardFixture, public ::testing::WithParamInterface<LayeredCase> {};

// Takes a blocker down layer by layer. For a stone of two layers the amount is still 5 after the
// first removal and becomes 4 after the second, so neither the outer layer nor a repeated count at
// the end may touch it.
TEST_P(CollectLayered, CountsOnceAtTheLastLayer) {
    const LayeredCase& c = GetParam();
    Build(AroundMiddle(c.piece), 6, [&c](LevelLoader& level) {
        AddTargets(level, {{c.target, 99, 5}});
    });
    for (int layer = c.layers; layer >= 1; --layer) {
        // Looked up anew in each round, so that the hit goes to whatever the cell holds after the
        // round before.
        Item* piece = Piece(1, 1);
        ASSERT_NE(piece, nullptr) << layer;
        piece->Destroy(true, true);
        // Gives the removal time to play out before the amounts are read and the next layer is
        // hit.
        Frames(40);
        EXPECT_EQ(Amounts(level()), (std::vector<int>{layer == 1 ? 4 : 5})) << layer;
    }
    EXPECT_EQ(log.ErrorCount(), 0) << log.All();
}

INSTANTIATE_TEST_SUITE_P(Blockers, CollectLayered,
                         ::testing::Values(LayeredCase{"Chocolate", "X2", T::Chocolate, 2},
                                           LayeredCase{"HardStone", "H3", T::HardStone, 3},
                                           LayeredCase{"Stone", "s2", T::Stone, 2},
                                           LayeredCase{"Coconut", "N2", T::Coconut, 2}),
                         [](const auto& param) { return std::string(param.param.name); });

// --- a firefly box counts each layer it loses ------------------------------------------

using CollectFirefly = BoardFixture;

// Unlike the layered blockers above, the box counts on each hit: three layers take the amount from
// 5 to 2. Its final removal must not count a fourth time.
TEST_F(CollectFirefly, ABoxOfThreeLayersCountsThreeTimesAndNotAgainWhenItGoes) {
    Build(AroundMiddle("_"), 6, [](LevelLoader& level) {
        // Cells are numbered row by row, so the middle of a board three wide is 1 * 3 + 1 = 4.
        // Both the layer and the detailed entry are given the box's type, and the number of layers
        // goes into the detailed one.
        level.itemLayerData[4] = ItemType::FireflyBox;
        level.itemDetailedInfomation[4].type = ItemType::FireflyBox;
        level.itemDetailedInfomation[4].layerNumber = 3;
        AddTargets(level, {{T::Firefly, 99, 5}});
    });
    Item* box = Piece(1, 1);
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->IsFireflyBox());
    // No frame runs between the hits, so the counting has to happen inside OnHit.
    for (int hit = 0; hit < 3; ++hit) box->OnHit();
    EXPECT_EQ(Amounts(level()), (std::vector<int>{2}));
    Frames(60);
    // By now the box has left the cell, and the amount must be what it was before.
    EXPECT_EQ(Amounts(level()), (std::vector<int>{2}));
    // Just the address is compared, because the box itself may no longer exist.
    EXPECT_EQ(Cell(1, 1).item.get() == box, false);
    EXPECT_EQ(log.ErrorCount(), 0) << log.All();
}

// --- markers: oil, locks and jelly -------------------------------------------------------

struct MarkerCase {
    const char* name;
    std::string marks;  // the middle cell's markers
    std::vector<Wanted> targets;
    int hits;
    std::vector<int> after;
};

class CollectMarker : public BoardFixture, public ::testing::WithParamInterface<MarkerCase> {};

// The digit in the marks is the marker's strength and each hit takes one off. With o2 the first
// hit leaves the amount at 3 and the second lowers it to 2.
TEST_P(CollectMarker, CountsOnlyTheLastStrength) {
    const MarkerCase& c = GetParam();
    Build(AroundMiddle("3/" + c.marks), 6,
          [&c](LevelLoader& level) { AddTargets(level, c.targets); });
    Node& cell = Cell(1, 1);
    for (int hit = 0; hit < c.hits; ++hit) {
        // The first letter of the marks picks the kind of explosion, so one of these three lines
        // acts in each round.
        if (c.marks[0] == 'o') cell.OilExplode();
        if (c.marks[0] == 'l') cell.LockExplode();
        if (c.marks[0] == 'j') cell.JellyExplode();
    }
    EXPECT_EQ(Amounts(level()), c.after);
    EXPECT_EQ(log.ErrorCount(), 0) << log.All();
}

// A lock differs from a collected piece: it lowers all the lock targets at once, so {3, 2, 0}
// becomes {2, 1, 0}. Amounts stop at 0, as the last entry there and the met oil target show.
INSTANTIATE_TEST_SUITE_P(
    Strengths, CollectMarker,
    ::testing::Values(MarkerCase{"OilOnce", "o1", {{T::Oil, 0, 3}}, 1, {2}},
                      MarkerCase{"DoubleOilOnce", "o2", {{T::Oil, 0, 3}}, 1, {3}},
                      MarkerCase{"DoubleOilTwice", "o2", {{T::Oil, 0, 3}}, 2, {2}},
                      MarkerCase{"LockCountsForEveryLockTarget",
                                 "l1",
                                 {{T::Lock, 99, 3}, {T::Lock, 99, 2}, {T::Lock, 99, 0}},
                                 1,
                                 {2, 1, 0}},
                      MarkerCase{"DoubleLockOnce", "l2", {{T::Lock, 99, 3}}, 1, {3}},
                      MarkerCase{"DoubleLockTwice", "l2", {{T::Lock, 99, 3}}, 2, {2}},
                      MarkerCase{"JellyOnce", "j1", {{T::Jelly, 99, 3}}, 1, {2}},
                      MarkerCase{"DoubleJellyOnce", "j2", {{T::Jelly, 99, 3}}, 1, {3}},
                      MarkerCase{"DoubleJellyTwice", "j2", {{T::Jelly, 99, 3}}, 2, {2}},
                      MarkerCase{"OilOfAMetTarget", "o1", {{T::Oil, 0, 0}}, 1, {0}}),
    [](const auto& param) { return std::string(param.param.name); });

using CollectCompletion = BoardFixture;

// The oil that meets the last target keeps the board resolving: a fresh
// resolve pass every half second, the first half a second later.
TEST_F(CollectCompletion, TheOilThatCompletesTheLevelRepeatsTheResolvePass) {
    Board& board = Build(AroundMiddle("3/o1"), 6, [](LevelLoader& level) {
        AddTargets(level, {{T::Oil, 0, 1}});
    });
    // A value other than 0, so that the reset below can be seen.
    board.matchCount = 3;
    EXPECT_FALSE(board.IsInvoking("FindMatches"));
    // The one target wants a single oil, and oil of strength 1 goes with one hit, so this call
    // completes the level.
    Cell(1, 1).OilExplode();
    EXPECT_TRUE(board.IsLevelComplete());
    EXPECT_EQ(board.matchCount, 0);
    EXPECT_TRUE(board.IsInvoking("FindMatches"));
}

// The oil target is met here too, but the stone is still wanted. The repeated pass depends on the
// whole level being complete, not on one target reaching 0.
TEST_F(CollectCompletion, AnOilThatLeavesATargetOpenStartsNothing) {
    Board& board = Build(AroundMiddle("3/o1"), 6, [](LevelLoader& level) {
        AddTargets(level, {{T::Oil, 0, 1}, {T::Stone, 0, 1}});
    });
    Cell(1, 1).OilExplode();
    EXPECT_FALSE(board.IsInvoking("FindMatches"));
}

// --- bears -------------------------------------------------------------------------------

// A bear of one row and two columns ("a") over the two jelly cells of the
// bottom row's left.
class CollectBear : public BoardFixture {
protected:
    // The bear has to be in the level's data before the board is built, which is why it is set up
    // inside the callback.
    Board& BuildBear() {
        return Build({"1 2 1", "2 1 2", "3/j1 1/j1 3"}, 6, [](LevelLoader& level) {
            level.bearLayerData.clear();
            // One entry for each of the nine cells, row by row, each holding its own index. The
            // bear goes into entry 6, which is row 2, column 0, since 2 * 3 + 0 = 6; its second
            // cell is the one to the right, (2, 1).
            for (int k = 0; k < 9; ++k) level.bearLayerData.emplace_back("0", std::nullopt, k);
            level.bearLayerData[6].type = "a";
            level.AddTarget(GameTarget(GameTargetType::Bear, GameTarget::kColourless, 1,
                                       std::string(Configure::JellyBear)));
        });
    }
};

TEST_F(CollectBear, FliesOnlyOnceItsLastJellyIsClearedAndCountsOnArrival) {
    Board& board = BuildBear();
    // A reference into the level's own data, so the later checks see what the explosions change.
    const TargetBearData& bear = level().bearLayerData[6];
    ASSERT_TRUE(bear.bearGameObject);
    Cell(2, 0).JellyExplode();
    EXPECT_FALSE(bear.cleared);
    // The second of the bear's two cells. The bear is marked as cleared and its object let go
    // within this call, while the amount has yet to change.
    Cell(2, 1).JellyExplode();
    EXPECT_TRUE(bear.cleared);
    EXPECT_FALSE(bear.bearGameObject);
    EXPECT_EQ(Amounts(level()), (std::vector<int>{1}));  // not before it arrives
    // The release plays in place for half a second; a board without a target
    // bar has no slot to fly to, so the bear lands then, at once.
    Frames(29);
    // At 60 frames a second, 29 frames stop just short of the half second. Two more go just past
    // it, and the amount drops from 1 to 0.
    EXPECT_EQ(Amounts(level()), (std::vector<int>{1}));
    Frames(2);
    EXPECT_EQ(Amounts(level()), (std::vector<int>{0}));
    // A bear that has landed must no longer be counted as flying.
    EXPECT_EQ(board.FlyingItem(), 0);
    EXPECT_EQ(log.ErrorCount(), 0) << log.All();
}

// One of the bear's two cells still has its jelly, so the bear has to stay. The explosion in the
// far corner must not stand in for the missing one.
TEST_F(CollectBear, AJellyElsewhereFreesNoBear) {
    BuildBear();
    Cell(0, 0).JellyExplode();  // no jelly there
    Cell(2, 0).JellyExplode();
    EXPECT_FALSE(level().bearLayerData[6].cleared);
}

// --- cats --------------------------------------------------------------------------------

struct CatCase {
    const char* name;
    std::vector<std::string> rows;
    // When this is empty the bottom row serves as the exit; a list given here replaces it.
    std::vector<LevelLoader::Cell> exits;
    std::vector<Wanted> targets;
    std::vector<std::pair<int, int>> leaving;  // cells whose cat leaves
    std::vector<std::pair<int, int>> staying;  // cells whose cat stays
    std::vector<int> after;
};

class CollectCats : public BoardFixture, public ::testing::WithParamInterface<CatCase> {};

TEST_P(CollectCats, CatsOnExitCellsLeaveForTheTargetOfTheirColour) {
    const CatCase& c = GetParam();
    Board& board = Build(c.rows, 6, [&c](LevelLoader& level) {
        // The exits are part of the level's data and are set before the board is built from it.
        level.mapExitData = c.exits;
        AddTargets(level, c.targets);
    });
    // Held as Refs, because a cat that leaves may be gone after the frames below, and a Ref can be
    // asked whether its piece still exists.
    std::vector<Ref<Item>> leaving;
    for (const auto& [i, j] : c.leaving) leaving.emplace_back(Piece(i, j));
    std::vector<Ref<Item>> staying;
    for (const auto& [i, j] : c.staying) staying.emplace_back(Piece(i, j));
    // One scan, a little over 0.6 s in.
    Frames(40);
    EXPECT_EQ(Amounts(level()), c.after);
    // A cat that has left is either gone or still being destroyed, depending on how far its
    // removal has come, so both are accepted.
    for (const Ref<Item>& cat : leaving) EXPECT_TRUE(!cat || cat->destroying);
    for (const Ref<Item>& cat : staying) {
        // Checked before the piece is used: a cat that should have stayed but is gone ends the
        // test here instead of being read through an empty Ref.
        ASSERT_TRUE(cat);
        EXPECT_FALSE(cat->destroying);
    }
    // After the cats have left, the board has to be back in the state where it waits for the
    // player's swap.
    EXPECT_EQ(board.state, GameState::WaitUserSwap);
    EXPECT_EQ(log.ErrorCount(), 0) << log.All();
}

// Two cats of colour 1 take an amount of 5 down to 3. With an amount of 1 both still leave in the
// same scan, and the amount stops at 0. A cat whose colour has no target stays on its exit, and so
// does one on the bottom row when the level names (1, 1) as its exit.
INSTANTIATE_TEST_SUITE_P(Exits, CollectCats,
                         ::testing::Values(CatCase{"TwoOfOneColourOnTheBottomRow",
                                                   {"1 2 1", "2 1 2", "K1 K1 3"},
                                                   {},
                                                   {{T::Cat, 1, 5}},
                                                   {{2, 0}, {2, 1}},
                                                   {},
                                                   {3}},
                                           CatCase{"OnlyWhileTheAmountLasts",
                                                   {"1 2 1", "2 1 2", "K1 K1 3"},
                                                   {},
                                                   {{T::Cat, 1, 1}},
                                                   {{2, 0}, {2, 1}},
                                                   {},
                                                   {0}},
                                           CatCase{"NoTargetOfItsColour",
                                                   {"1 2 1", "2 1 2", "K2 K1 3"},
                                                   {},
                                                   {{T::Cat, 1, 5}},
                                                   {{2, 1}},
                                                   {{2, 0}},
                                                   {4}},
                                           CatCase{"TheLevelsOwnExits",
                                                   {"1 2 1", "2 K1 2", "K1 3 3"},
                                                   {{1, 1}},
                                                   {{T::Cat, 1, 5}},
                                                   {{1, 1}},
                                                   {{2, 0}},
                                                   {4}},
                                           CatCase{"EachColourToItsTarget",
                                                   {"1 2 1", "2 1 2", "K2 K1 3"},
                                                   {},
                                                   {{T::Cat, 1, 5}, {T::Cat, 2, 5}},
                                                   {{2, 0}, {2, 1}},
                                                   {},
                                                   {4, 4}}),
                         [](const auto& param) { return std::string(param.param.name); });

// --- the board's count of a kind ---------------------------------------------------------

using BoardCount = BoardFixture;

// The kind must match exactly. There are four plain 2s, one in the top row, two in the middle and
// one at the bottom; the column breaker C2 has the same colour but is counted under its own kind.
TEST_F(BoardCount, CountsTheCellsWhosePieceIsExactlyOfTheKind) {
    Board& board = Build({"K1 2 K1", "2 K2 2", "C2 2 1"});
    EXPECT_EQ(board.GetItemCountInBoard(ItemType::Cat1), 2);
    EXPECT_EQ(board.GetItemCountInBoard(ItemType::Cat2), 1);
    EXPECT_EQ(board.GetItemCountInBoard(ItemType::Cookie2), 4);
    EXPECT_EQ(board.GetItemCountInBoard(ItemType::Cookie2ColumnBreaker), 1);
}

}  // namespace
}  // namespace crumble::test
