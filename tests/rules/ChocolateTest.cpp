/*
 * Checks on small boards, written as rows of text, how chocolate spreads, how a factory recolours
 * cookies and how a cake wears down and clears the pieces around it. Each test builds a board,
 * then calls a board rule or hits a piece directly, or sets the flags a swap would leave, and
 * reads the result by row and column from zero. Where a flat index appears, it is row times width
 * plus column. Spreading changes the board within the call, whereas factory pictures and cakes
 * need frames to run before their outcome can be read.
 */
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "level/GameTarget.h"
#include "pieces/Jelly.h"
#include "rules/HintFixture.h"

namespace crumble {
namespace {

using test::HintFixture;

class ChocolateTest : public HintFixture {
protected:
    int Chocolates() { return static_cast<int>(board().GetItems(ItemType::Chocolate).size()); }

    // Static, so that the set-up lambda in ReplaceTest, which captures nothing, can call it. The
    // level owns the target it is given.
    static void AddChocolateTarget(LevelLoader& level, int amount) {
        level.gameTargetData.push_back(
            std::make_unique<GameTarget>(GameTargetType::Chocolate, 0, amount, ""));
    }

    // Runs frames until every pass, fall and removal is over.
    void Settle() {
        // All four counts have to be zero on the same frame. A failed assertion leaves only this
        // helper, so the calling test still runs its own checks on an unsettled board.
        ASSERT_NE(FramesUntil([&] {
                      return board().resolvePasses == 0 && board().rescans == 0 &&
                             board().DroppingItem() == 0 && board().DestroyingItem() == 0;
                  }),
                  -1);
    }
};

// --- what chocolate may grow over ----------------------------------------------------------

struct SpreadCase {
    const char* name;
    std::string neighbour;
    // Whether the neighbour is wrapped in a shell after the board is built, since the text of the
    // row carries only the piece.
    bool shell;
    bool grows;
    // GoogleTest finds this by argument lookup and prints the case's name in a failure instead of
    // the raw bytes of the struct.
    friend void PrintTo(const SpreadCase& c, std::ostream* os) { *os << c.name; }
};

class SpreadToTest : public ChocolateTest, public ::testing::WithParamInterface<SpreadCase> {};

TEST_P(SpreadToTest, ChocolateGrowsOnlyOverWhatItMayTake) {
    Build({"X " + GetParam().neighbour});
    if (GetParam().shell) Shell(*Piece(0, 1), 1);
    // The question and the act are checked against the same expectation, so the predicate cannot
    // drift from what the spread really does. The board has two cells, which leaves the chocolate
    // no other way to grow.
    EXPECT_EQ(board().ChocolateCanSpreadTo(&Cell(0, 1)), GetParam().grows);
    board().ChocolateSpread();
    EXPECT_EQ(Piece(0, 1)->type == ItemType::Chocolate, GetParam().grows);
}

// The cat is listed twice with the same code: in a shell it can be taken, bare it cannot. The
// names end up in the test names, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Neighbours, SpreadToTest,
    ::testing::Values(
        SpreadCase{"APlainPiece", "3", false, true}, SpreadCase{"ABomb", "B2", false, true},
        SpreadCase{"AnEgg", "E1", false, true}, SpreadCase{"AMonster", "M", false, true},
        SpreadCase{"ACatInAShell", "K1", true, true}, SpreadCase{"ACat", "K1", false, false},
        SpreadCase{"AFish", "F2", false, false}, SpreadCase{"TheColourPiece", "S", false, false},
        SpreadCase{"ATimeBomb", "T3", false, false}, SpreadCase{"ALineBreaker", "R4", false, false},
        SpreadCase{"ACoconut", "N1", false, false},
        SpreadCase{"ALockedPiece", "3/l1", false, false}, SpreadCase{"AStone", "s1", false, false}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(ChocolateTest, AChocolateWithNothingToTakeDoesNotGrow) {
    // The plain cookie touches the chocolate only at a corner, and both side neighbours are
    // stones, so this also shows that chocolate does not grow diagonally.
    Build({"X s1", "s1 1"});
    board().ChocolateSpread();
    EXPECT_EQ(Chocolates(), 1);
}

TEST_F(ChocolateTest, ACellBetweenTwoChocolatesIsTwiceAsLikelyToBeTaken) {
    // Three chocolate-and-neighbour pairs exist: cell 1 is reached from cells 0 and 2, cell 3 from
    // cell 2 alone. Choosing evenly among pairs takes cell 1 two times in three, 2000 of 3000
    // trials.
    Build({"X 1 X 2"});
    std::map<int, int> taken;
    for (int trial = 0; trial < 3000; ++trial) {
        board().ChocolateSpread();
        for (int j : {1, 3}) {
            Item* piece = Piece(0, j);
            if (piece->type != ItemType::Chocolate) continue;
            ++taken[j];
            // Puts the original cookie back, colour 1 in cell 1 or colour 2 in cell 3, so that
            // every trial starts from the same two chocolates.
            piece->ChangeType(ItemTypes::Cookie(j == 1 ? 1 : 2).value_or(ItemType::None));
        }
    }
    EXPECT_EQ(taken[1] + taken[3], 3000);
    // The standard deviation is about 26 (the root of 3000 x 2/3 x 1/3), so a margin of 100 is
    // nearly four of them and a chance failure is rare.
    EXPECT_NEAR(taken[1], 2000, 100);
}

TEST_F(ChocolateTest, AnOvergrownPieceComesBackWhenTheChocolateIsCleared) {
    // The hidden-layer list needs one entry per cell, four here, because the spread writes the
    // overgrown piece into it. With stones in the lower row, the cookie at (0, 1) is the only
    // piece to take.
    Build({"X 3", "s1 s1"}, 6,
          [](LevelLoader& level) { level.hideConfigItemLayerData.assign(4, ItemType::None); });
    board().ChocolateSpread();
    ASSERT_EQ(Piece(0, 1)->type, ItemType::Chocolate);
    EXPECT_EQ(Piece(0, 1)->layerNumber, 1);
    EXPECT_EQ(level().hideConfigItemLayerData[1], ItemType::Cookie3);
    Piece(0, 1)->Destroy(true, false);
    Frames(kFramesPerSecond);
    ASSERT_NE(Piece(0, 1), nullptr);
    EXPECT_EQ(Piece(0, 1)->type, ItemType::Cookie3);
}

struct ReplaceCase {
    const char* name;
    bool target;
    int amount;
    int chocolates;
    friend void PrintTo(const ReplaceCase& c, std::ostream* os) { *os << c.name; }
};

class ReplaceTest : public ChocolateTest, public ::testing::WithParamInterface<ReplaceCase> {};

TEST_P(ReplaceTest, WithNoChocolateLeftATargetTurnsOnePlainPieceIntoChocolate) {
    // No chocolate is on the board, and the plain cookies 1, 2 and 3 are the only candidates. A
    // target of amount 0 still brings a chocolate; only a level without such a target gets none.
    Build({"1 2 B3", "F1 3 s1"}, 6, [](LevelLoader& level) {
        level.hideConfigItemLayerData.assign(6, ItemType::None);
        if (GetParam().target) AddChocolateTarget(level, GetParam().amount);
    });
    board().ChocolateSpread();
    EXPECT_EQ(Chocolates(), GetParam().chocolates);
    EXPECT_NE(Piece(0, 2)->type, ItemType::Chocolate) << "a bomb is no candidate";
    EXPECT_NE(Piece(1, 0)->type, ItemType::Chocolate) << "a fish is no candidate";
    // Unlike a piece that chocolate grows over, the one replaced here is not remembered for a
    // later return.
    for (ItemType hidden : level().hideConfigItemLayerData) EXPECT_EQ(hidden, ItemType::None);
}

INSTANTIATE_TEST_SUITE_P(Targets, ReplaceTest,
                         ::testing::Values(ReplaceCase{"ATargetStillOpen", true, 3, 1},
                                           ReplaceCase{"ATargetAlreadyMet", true, 0, 1},
                                           ReplaceCase{"NoChocolateTarget", false, 0, 0}),
                         [](const auto& p) { return std::string(p.param.name); });

// --- the end of a turn ---------------------------------------------------------------------

struct TurnCase {
    const char* name;
    bool bySwap;
    bool chocolateCleared;
    int chocolates;
    friend void PrintTo(const TurnCase& c, std::ostream* os) { *os << c.name; }
};

class ChocolateTurnTest : public ChocolateTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(ChocolateTurnTest, ChocolateGrowsAfterASwapThatClearedNone) {
    // No three equal cookies stand in line, so the pass clears nothing and goes straight to the
    // end of the turn, where the flags set below decide about growth.
    Build({"X 1 2", "2 3 1", "1 1 2"});
    board().findMatchesCauseBySwap = GetParam().bySwap;
    board().destroyedChocolate = GetParam().chocolateCleared;
    board().FindMatches();
    Settle();
    EXPECT_EQ(Chocolates(), GetParam().chocolates);
    EXPECT_FALSE(board().findMatchesCauseBySwap);
    // A turn made by a swap uses up the flag. In the rows below the expected value is false each
    // time: two are swaps and the third starts with the flag unset.
    EXPECT_EQ(board().destroyedChocolate, GetParam().chocolateCleared && !GetParam().bySwap);
}

INSTANTIATE_TEST_SUITE_P(Turns, ChocolateTurnTest,
                         ::testing::Values(TurnCase{"ASwap", true, false, 2},
                                           TurnCase{"ASwapThatClearedChocolate", true, true, 1},
                                           TurnCase{"NoSwap", false, false, 1}),
                         [](const auto& p) { return std::string(p.param.name); });

// --- factories -----------------------------------------------------------------------------

class FactoryTest : public ChocolateTest {
protected:
    // A colour-2 factory (its basket 1) in the corner of cookies of several colours.
    void BuildFactory(const std::vector<std::string>& rows) {
        BuildWith(rows, {{0, 0, ItemType::Factory, -1, 1}});
        EXPECT_EQ(Piece(0, 0)->color, 2);
        factory = Piece(0, 0);
        // Colours are kept in node order, with 0 for an empty cell, so that Changed can compare by
        // the same index.
        for (const Ref<Node>& cell : board().nodes)
            before.push_back(cell && cell->item ? cell->item->color : 0);
    }

    // As the factory's third hit does: the count is raised, then production runs.
    void Produce() {
        // FactoryProduce gives this one back itself: afterwards the count is 4 with four pictures
        // on their way, not 5, and 0 when there is nothing to paint.
        board().SetFlyingItem(board().FlyingItem() + 1);
        factory->inProducing = true;
        board().FactoryProduce(factory.get());
    }

    // Needs BuildFactory to have filled the colours first. Cells that are empty now are skipped,
    // while a piece made in a formerly empty cell counts as changed if it has a colour.
    std::vector<int> Changed() {
        std::vector<int> cells;
        for (std::size_t k = 0; k < board().nodes.size(); ++k) {
            const Item* piece = board().nodes[k]->item.get();
            if (piece && piece->color != before[k]) cells.push_back(static_cast<int>(k));
        }
        return cells;
    }

    Ref<Item> factory;
    std::vector<int> before;
};

TEST_F(FactoryTest, AProductionPaintsAtMostFourCookiesOfOtherColoursAndSettles) {
    // Ten cookies qualify once the factory's cell, the three of colour 2, the locked one (index 1
    // x 4 + 1 = 5) and the one on oil (index 7) are left out, so it is the limit of four that
    // stops the painting.
    BuildFactory({"1 1 3 1", "2 3/l1 1 3/o1", "3 1 2 3", "1 3 1 2"});
    Produce();
    EXPECT_EQ(board().FlyingItem(), 4);
    EXPECT_TRUE(factory->inProducing);
    Frames(kFramesPerSecond);
    const std::vector<int> changed = Changed();
    EXPECT_EQ(changed.size(), 4u);
    for (int k : changed) {
        const Item& piece = *board().nodes[static_cast<std::size_t>(k)]->item;
        EXPECT_EQ(piece.type, ItemType::Cookie2);
        EXPECT_NE(k, 5) << "a locked cookie keeps its colour";
        EXPECT_NE(k, 7) << "a cookie on oil keeps its colour";
    }
    EXPECT_FALSE(factory->inProducing);
    EXPECT_TRUE(board().factoryProduceNodeList.empty());
}

TEST_F(FactoryTest, AFactoryWithNothingToPaintSettlesAtOnce) {
    // Every cookie already has the factory's colour and the stone cannot be painted.
    BuildFactory({"_ 2 2", "2 s1 2"});
    Produce();
    EXPECT_FALSE(factory->inProducing);
    EXPECT_EQ(board().FlyingItem(), 0);
    EXPECT_TRUE(Changed().empty());
}

TEST_F(FactoryTest, APictureWhoseCookieWentMeanwhileMakesOneInTheEmptyCell) {
    BuildFactory({"_ 1", "s1 s1"});
    Produce();
    ASSERT_EQ(board().factoryProduceNodeList.size(), 1u);
    // The object goes first, because Piece finds it through the cell's reference, which the next
    // line clears. Both happen while the picture is still flying to this cell.
    GameObject::Destroy(&Piece(0, 1)->gameObject());
    Cell(0, 1).item.reset();
    Frames(kFramesPerSecond);
    ASSERT_NE(Piece(0, 1), nullptr);
    EXPECT_EQ(Piece(0, 1)->type, ItemType::Cookie2);
}

// --- cakes ---------------------------------------------------------------------------------

class CakeTest : public ChocolateTest {
protected:
    // A cake in the top-left 2 x 2 with the parts' layers given, a monster, a
    // factory and plain pieces around it; jelly under a plain piece and an
    // empty cell (and under two cake parts, which the cake keeps from any hit).
    void BuildCake(int topLeft, int others) {
        BuildWith({"_/j1 _/j1 1 2", "_ _ M 3", "1 2 _ 3", "2/j1 _/j1 3 1"},
                  {{0, 0, ItemType::Cake, topLeft},
                   {0, 1, ItemType::Cake, others},
                   {1, 0, ItemType::Cake, others},
                   {1, 1, ItemType::Cake, others},
                   {2, 2, ItemType::Factory, -1, 1}});
    }
};

TEST_F(CakeTest, ACakeWithAPartStillAboveItsLastLayerStays) {
    BuildCake(2, 2);
    Piece(0, 0)->Destroy(false, false);
    // Three seconds outlast the one-second wait before a clear, so a clear begun too early would
    // show in the checks below.
    Frames(3 * kFramesPerSecond);
    EXPECT_EQ(board().cakeWaitForDestroyIndex, -1);
    EXPECT_EQ(Piece(0, 0)->layerNumber, 1);
    EXPECT_EQ(Piece(0, 1)->layerNumber, 2);
    EXPECT_NE(Piece(2, 0), nullptr);
}

TEST_F(CakeTest, TheLastPartWornDownClearsTheBoardAfterASecondAndThenTheCake) {
    BuildCake(2, 1);
    // References are taken before the hit because the cells may be empty later. They do not keep a
    // piece alive: each turns false once its piece is destroyed.
    const Ref<Item> monster(Piece(1, 2));
    const Ref<Item> factory(Piece(2, 2));
    const Ref<Item> plain(Piece(2, 0));
    const Ref<Item> cornerPlain(Piece(3, 0));
    // Takes the top-left part from 2 to 1, where the other three already are, so this single hit
    // completes the wear.
    Piece(0, 0)->Destroy(false, false);
    ASSERT_NE(FramesUntil([&] { return board().cakeWaitForDestroyIndex == 0; }, kFramesPerSecond),
              -1);
    // The waiting cake itself holds one flying item.
    EXPECT_EQ(board().FlyingItem(), 1);
    Frames(kFramesPerSecond - 2);
    EXPECT_TRUE(plain) << "the pieces go after a second";
    Frames(kFramesPerSecond);
    EXPECT_FALSE(plain);
    EXPECT_FALSE(cornerPlain);
    EXPECT_TRUE(monster);
    EXPECT_TRUE(factory);
    EXPECT_EQ(Piece(0, 0), nullptr);
    EXPECT_EQ(Piece(1, 1), nullptr);
    EXPECT_EQ(board().cakeWaitForDestroyIndex, -1);
    EXPECT_FALSE(Cell(3, 1).jelly) << "jelly under an empty cell is hit";
    EXPECT_FALSE(Cell(3, 0).jelly) << "a cleared piece hits its own jelly";
}

}  // namespace
}  // namespace crumble
