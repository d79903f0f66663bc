/*
 * Tests how a board refills from above: which cells spawn, which kinds may enter, and how the
 * weighted pool of kinds is made up. The small helpers at the top build changes to the level,
 * which Lay takes along with the drawn board; Both joins two of them. RefillTest drives the board
 * by hand, calling GenerateNewItem and emptying the top row between steps, or asks the entry
 * checks directly. SpawnPoolTest reads the pool itself and compares copies per kind, so it needs
 * no spawning at all.
 */
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "level/GameTarget.h"
#include "pieces/FallingFixture.h"
#include "platform/core/GameObject.h"
#include "services/Configure.h"

namespace crumble {
namespace {

using test::Both;
using test::Shape;
using test::Spawners;

// The kind is part of the target, so one level can ask for several cat kinds, each with its own
// amount. CoconutTarget uses a constructor that takes no kind.
Shape CatTarget(ItemType kind, int amount) {
    return [kind, amount](LevelLoader& level) {
        level.AddTarget(GameTarget(GameTargetType::Cat, kind, 0, amount, ""));
    };
}

Shape CoconutTarget(int amount) {
    return [amount](LevelLoader& level) {
        level.AddTarget(GameTarget(GameTargetType::Coconut, 0, amount, ""));
    };
}

// The lambda holds its own copy of the list, because the caller's argument may be gone by the time
// the Shape is run. A name listed twice keeps its last value.
Shape Ratios(std::vector<std::pair<std::string, int>> ratios) {
    return [ratios](LevelLoader& level) {
        for (const auto& [name, value] : ratios) level.ratioDict[name] = value;
    };
}

// Reduces a list to copies per kind, so that pools can be compared without regard to their order.
std::map<ItemType, int> Tally(const std::vector<ItemType>& kinds) {
    std::map<ItemType, int> counts;
    for (ItemType kind : kinds) ++counts[kind];
    return counts;
}

class RefillTest : public test::FallingFixture {
protected:
    // Does nothing on an empty cell. The piece is destroyed at once because SpawnSteps runs no
    // frames between its steps, and the cell has to be free for the next spawn.
    void Remove(int i, int j) {
        if (Item* piece = Piece(i, j)) GameObject::DestroyImmediate(&piece->gameObject());
    }
    int OnBoard(ItemType kind) { return board().GetItemCountInBoard({kind}); }
    // Runs refill steps, taking the top row's new pieces away after each;
    // `check` sees the board after every step. The kinds spawned, counted.
    template <class Check>
    std::map<ItemType, int> SpawnSteps(int steps, Check check) {
        std::map<ItemType, int> seen;
        for (int step = 0; step < steps; ++step) {
            // Neither Fill nor a frame runs in this loop, so new pieces are still in row 0 when
            // they are checked and counted.
            board().GenerateNewItem();
            check(step);
            for (int j = 0; j < board().Column(); ++j) {
                // Counted before Remove, since the kind is read from the piece itself.
                if (Piece(0, j)) ++seen[Piece(0, j)->type];
                Remove(0, j);
            }
        }
        return seen;
    }
    std::map<ItemType, int> SpawnSteps(int steps) {
        return SpawnSteps(steps, [](int) {});
    }
};

// --- the spawners ----------------------------------------------------------------

TEST_F(RefillTest, ASpawnerCellGetsAPieceThatFallsInFromOneCellAboveAndGoesOn) {
    Lay({"_", "_"}, Spawners({0}));
    board().GenerateNewItem();
    // Held by a Ref so that the same piece can be recognised after the frames below.
    const Ref<Item> piece(Piece(0, 0));
    ASSERT_TRUE(piece);
    EXPECT_TRUE(piece->dropping);
    EXPECT_FLOAT_EQ(piece->transform().position().y, At({0, 0}).y + board().nodeSize);
    board().Fill();  // already falling: the gravity step leaves it be
    EXPECT_EQ(Piece(0, 0), piece.get());
    // Two cells without a stop take less than two one-cell falls (15 frames each).
    const int frames = FramesToSettle();
    EXPECT_GT(frames, 15);
    EXPECT_LT(frames, 30);
    EXPECT_EQ(Piece(1, 0), piece.get());
    // GenerateNewItem was called once, so nothing has taken the top cell after the piece left it.
    EXPECT_FALSE(Piece(0, 0));
}

TEST_F(RefillTest, OnlyEmptyPlayableSpawnerCellsSpawn) {
    // The four cells are one case each: empty with a spawner, occupied with a spawner, no tile
    // with a spawner, and empty without one. Only the first may spawn, hence one dropping piece at
    // the end.
    Lay({"_ 1 . _"}, Spawners({0, 1, 2}));
    const Ref<Item> kept(Piece(0, 1));
    board().GenerateNewItem();
    EXPECT_TRUE(Piece(0, 0));
    EXPECT_EQ(Piece(0, 1), kept.get());
    EXPECT_FALSE(kept->dropping);
    EXPECT_FALSE(Piece(0, 2));  // a spawner over no tile never spawns
    EXPECT_FALSE(Piece(0, 3));  // not a spawner
    EXPECT_EQ(board().DroppingItem(), 1);
}

TEST_F(RefillTest, SpawnedPiecesKeepToTheLevelsColours) {
    // The last argument limits the level to two colours. Three spawners over 20 steps give up to
    // 60 pieces, enough to expect both colours, and the exact size check rules out a third kind.
    Lay({"_ _ _", "s1 s1 s1"}, Spawners({0, 1, 2}), 2);
    const std::map<ItemType, int> seen = SpawnSteps(20);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_TRUE(seen.contains(ItemType::Cookie1));
    EXPECT_TRUE(seen.contains(ItemType::Cookie2));
}

TEST_F(RefillTest, AtMostOneCatOfAKindEntersAtATime) {
    Lay({"_ _ _", "s1 s1 s1"}, Both(Spawners({0, 1, 2}), CatTarget(ItemType::Cat1, 5)));
    // The check runs after a spawn and before the row is cleared, so two cats entering through
    // different spawners in the same step would be caught.
    std::map<ItemType, int> seen = SpawnSteps(
        30, [this](int step) { EXPECT_LE(OnBoard(ItemType::Cat1), 1) << "step " << step; });
    // More cats than the target's 5 can enter, because taking pieces off with Remove does not
    // lower the amount still wanted.
    EXPECT_GT(seen[ItemType::Cat1], 5);  // one chance in two at each step's first free spawner
}

TEST_F(RefillTest, CoconutsEnterOnlyWhileTheTargetAsksForMore) {
    Lay({"_ _ _", "s1 s1 s1"}, Both(Spawners({0, 1, 2}), CoconutTarget(1)));
    // With an amount of 1, a coconut on the board blocks the next one. Clearing the row after the
    // check opens the way again, so later steps can spawn another.
    std::map<ItemType, int> seen = SpawnSteps(40, [this](int step) {
        EXPECT_LE(OnBoard(ItemType::Coconut1Layer), 1) << "step " << step;
    });
    EXPECT_GT(seen[ItemType::Coconut1Layer], 0);
}

TEST_F(RefillTest, NoTargetsNoCatsOrCoconuts) {
    Lay({"_ _ _", "s1 s1 s1"}, Spawners({0, 1, 2}));
    for (const auto& [kind, count] : SpawnSteps(30)) EXPECT_TRUE(ItemTypes::IsCookie(kind));
}

// --- the entry checks ---------------------------------------------------------------

TEST_F(RefillTest, ACatKindEntersOnlyWhileItsTargetNeedsOneAndNoneIsOnTheBoard) {
    // Cat1 still has 2 to collect but already stands at (0, 0), so only Cat2 is offered until that
    // piece is removed.
    Lay({"K1 _"}, Both(CatTarget(ItemType::Cat1, 2), CatTarget(ItemType::Cat2, 1)));
    const auto* kinds = board().CheckGenerateCollectable();
    ASSERT_TRUE(kinds);
    EXPECT_EQ(*kinds, std::vector<ItemType>{ItemType::Cat2});
    Remove(0, 0);
    kinds = board().CheckGenerateCollectable();
    ASSERT_TRUE(kinds);
    EXPECT_EQ(*kinds, (std::vector<ItemType>{ItemType::Cat1, ItemType::Cat2}));
    // Targets are stored in the order they were added, so index 1 is Cat2 and index 0 is Cat1.
    level().gameTargetData[1]->amount = 0;  // the second cat's target is met
    kinds = board().CheckGenerateCollectable();
    ASSERT_TRUE(kinds);
    EXPECT_EQ(*kinds, std::vector<ItemType>{ItemType::Cat1});
    level().gameTargetData[0]->amount = 0;
    // With no kind left to offer, the result is a null pointer and not an empty list, so callers
    // must test it before reading.
    EXPECT_FALSE(board().CheckGenerateCollectable());
}

TEST_F(RefillTest, TwoTargetsOfOneCatKindListItOnce) {
    Lay({"_"}, Both(CatTarget(ItemType::Cat1, 1), CatTarget(ItemType::Cat1, 3)));
    const auto* kinds = board().CheckGenerateCollectable();
    ASSERT_TRUE(kinds);
    EXPECT_EQ(*kinds, std::vector<ItemType>{ItemType::Cat1});
}

TEST_F(RefillTest, NoCatTargetNoCats) {
    Lay({"_"});
    EXPECT_FALSE(board().CheckGenerateCollectable());
}

TEST_F(RefillTest, CoconutsEnterWhileTheBoardHoldsFewerThanTheTargetAsks) {
    // Coconuts of every kind drawn here count towards the one target: 3 on the board against 3
    // asked for refuses more, and 2 against 3 lets one in.
    Lay({"N1 N2 N3"}, CoconutTarget(3));
    EXPECT_FALSE(board().CheckGenerateCoconut());
    Remove(0, 1);
    EXPECT_TRUE(board().CheckGenerateCoconut());
}

TEST_F(RefillTest, NoCoconutTargetNoCoconuts) {
    Lay({"_"});
    EXPECT_FALSE(board().CheckGenerateCoconut());
}

TEST_F(RefillTest, CountsPiecesOfTheGivenKinds) {
    // N1 stands twice and N2 once, giving 3 coconuts in all but 2 of the single kind. The
    // tile-less cell adds nothing, and an empty list of kinds matches no piece.
    Lay({"N1 N2 1", "N1 . 2"});
    EXPECT_EQ(board().GetItemCountInBoard(board().coconutTypes), 3);
    EXPECT_EQ(board().GetItemCountInBoard({ItemType::Coconut1Layer}), 2);
    EXPECT_EQ(board().GetItemCountInBoard({ItemType::Cookie1, ItemType::Cookie2}), 2);
    EXPECT_EQ(board().GetItemCountInBoard({}), 0);
}

// --- the spawn pool ------------------------------------------------------------------

struct PoolCase {
    // Also becomes the test's name suffix, so it has to be unique and made of letters and digits.
    std::string name;
    int colours;
    std::vector<std::pair<std::string, int>> ratios;
    bool catTarget;
    std::map<ItemType, int> extra;  // entries besides the 20 per plain colour
};

// GoogleTest picks this up when it prints a parameter, so a failure shows the case's name.
void PrintTo(const PoolCase& c, std::ostream* out) {
    *out << c.name;
}

class SpawnPoolTest : public test::FallingFixture,
                      public ::testing::WithParamInterface<PoolCase> {};

TEST_P(SpawnPoolTest, WeighsEachKind) {
    const PoolCase& c = GetParam();
    Shape shape = Ratios(c.ratios);
    if (c.catTarget) shape = Both(shape, CatTarget(ItemType::Cat1, 1));
    Lay({"_"}, shape, c.colours);
    std::map<ItemType, int> expected = c.extra;
    // Added on top of the extras, not in place of them: Cookie5 with 20 extra copies is expected
    // 40 times in a five-colour level. Comparing whole maps also fails on a kind nobody listed.
    for (int colour = 1; colour <= c.colours; ++colour) expected[*ItemTypes::Cookie(colour)] += 20;
    EXPECT_EQ(Tally(board().ItemTypeGenerateRatioList()), expected);
}

// A ratio adds 100 divided by its value, rounded down: 3 gives 33 copies, 25 gives 4 and 50 gives
// 2, so a smaller value weighs more. Values of 0, -4 and 150 add nothing.
INSTANTIATE_TEST_SUITE_P(
    Pools, SpawnPoolTest,
    ::testing::Values(
        PoolCase{"FourColoursWithoutRatios", 4, {}, false, {}},
        PoolCase{"FifthColourRatioNeedsFiveColours", 4, {{"radio_color_4", 5}}, false, {}},
        PoolCase{"FifthColourRatioWithFiveColours",
                 5,
                 {{"radio_color_4", 5}},
                 false,
                 {{ItemType::Cookie5, 20}}},
        PoolCase{
            "MovingStone", 4, {{"radio_move_stone_1", 3}}, false, {{ItemType::Coconut1Layer, 33}}},
        PoolCase{"ARatioOfOneWeighsAHundred",
                 4,
                 {{"radio_tool_1", 1}},
                 false,
                 {{ItemType::Cookie1RowBreaker, 100}}},
        PoolCase{"ToolThreeAddsNothing", 4, {{"radio_tool_3", 1}}, false, {}},
        PoolCase{"ToolFourNeedsFiveColours", 4, {{"radio_tool_4", 50}}, false, {}},
        PoolCase{"CatRatioWithoutACatTarget", 4, {{"radio_fruit_12", 10}}, false, {}},
        PoolCase{
            "CatRatioWithACatTarget", 4, {{"radio_fruit_12", 10}}, true, {{ItemType::Cat1, 10}}},
        PoolCase{"SecondCatRatioNeedsFourColours", 3, {{"radio_fruit_13", 10}}, true, {}},
        PoolCase{"ValuesOutsideOneToAHundred",
                 4,
                 {{"radio_color_0", 150}, {"radio_color_1", 0}, {"radio_color_2", -4}},
                 false,
                 {}},
        PoolCase{"EachRatioAddsAHundredOverItsValue",
                 4,
                 {{"radio_color_0", 50}, {"radio_color_1", 25}},
                 false,
                 {{ItemType::Cookie1, 2}, {ItemType::Cookie2, 4}}}),
    [](const ::testing::TestParamInfo<PoolCase>& param) { return param.param.name; });

TEST_F(RefillTest, ARatioNameTheTableLacksIsLoggedForEveryCopy) {
    // A value of 50 asks for 100 / 50 = 2 copies. Each one logs an error and adds no entry, which
    // leaves the 4 x 20 = 80 plain ones.
    Lay({"_"}, Ratios({{"radio_bogus_1", 50}}), 4);
    EXPECT_EQ(board().ItemTypeGenerateRatioList().size(), 80u);
    EXPECT_EQ(log.Count(Log::Level::Error, {"Item Ratio is ERROR, ItemKey:radio_bogus_1"}), 2);
}

TEST_F(RefillTest, ThePoolIsBuiltOnceAndTheBonusPhaseHasItsOwn) {
    Lay({"_"}, {}, 4);
    EXPECT_EQ(board().ItemTypeGenerateRatioList().size(), 80u);
    // A pool rebuilt for six colours would hold 120 plain entries; staying at 80 shows that the
    // first one is kept.
    level().ColorCount = 6;  // the win sequence does this for the bonus phase
    EXPECT_EQ(board().ItemTypeGenerateRatioList().size(), 80u);
    board().state = GameState::BonusTime;
    EXPECT_EQ(board().ItemTypeGenerateRatioList(), Configure::cookieTypeList());
}

TEST_F(RefillTest, TheBonusPhaseSpawnsEverySixColoursInAFourColourLevel) {
    Lay({"_ _ _", "s1 s1 s1"}, Spawners({0, 1, 2}), 4);
    board().state = GameState::BonusTime;
    // Up to 90 pieces are spawned, enough to expect all six colours although the level was laid
    // with four.
    EXPECT_EQ(SpawnSteps(30).size(), 6u);
}

}  // namespace
}  // namespace crumble
