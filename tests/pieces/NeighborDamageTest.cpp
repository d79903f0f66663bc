/*
 * Removes a piece on a small board and checks what that does to the pieces beside it. The tests
 * build a row or grid from tokens, call Destroy on one piece, run a few frames so that the damage
 * can land, and then read the kinds, layers and oil of the neighbours. Blocker hits, oil hits and
 * firefly box hits follow different rules, and the cases keep them apart.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "pieces/DestroyFixture.h"
#include "pieces/Oil.h"

namespace crumble::test {
namespace {

using NeighborDamageTest = DestroyFixture;

// A side hit starts the neighbour's own removal, whose start (the peel) comes
// one frame after the removal's own start.
constexpr int kSideHitFrames = 2;

// One removal in the middle of a row of three; what its neighbours became
// once its removal has started.
struct SideCase {
    const char* name;
    std::vector<std::string> row;  // three tokens, the middle one removed
    bool forced;
    bool withNeighbourDamage;
    // Only kinds are compared, so a chocolate that lost a layer still reads as Chocolate; its
    // layer count is checked in a test of its own.
    ItemType leftAfter;
    ItemType rightAfter;
};

TEST_F(NeighborDamageTest, SideHitTable) {
    const std::vector<SideCase> cases = {
        {"a plain piece between two stones",
         {"s2", "3", "s3"},
         false,
         true,
         ItemType::Stone1Layer,
         ItemType::Stone2Layer},
        {"a stone next to stones",
         {"s2", "s2", "s3"},
         false,
         true,
         ItemType::Stone2Layer,
         ItemType::Stone3Layer},
        {"a plain piece next to a coconut and chocolate",
         {"N2", "3", "X2"},
         false,
         true,
         ItemType::Coconut1Layer,
         ItemType::Chocolate},
        {"a coconut passes nothing on",
         {"s2", "N1", "N2"},
         false,
         true,
         ItemType::Stone2Layer,
         ItemType::Coconut2Layer},
        {"a cat hits no stone or coconut",
         {"s2", "K1", "N2"},
         true,
         true,
         ItemType::Stone2Layer,
         ItemType::Coconut2Layer},
        {"a hard stone damages like a plain piece",
         {"s2", "H1", "N2"},
         false,
         true,
         ItemType::Stone1Layer,
         ItemType::Coconut1Layer},
        {"no neighbour damage spares stones",
         {"s2", "3", "N2"},
         false,
         false,
         ItemType::Stone2Layer,
         ItemType::Coconut2Layer},
    };
    // Every case builds its own board, so no damage carries over, and the trace names the case
    // that failed. In the first one, removing the 3 takes one layer from each side: s2 ends as
    // Stone1Layer and s3 as Stone2Layer.
    for (const SideCase& c : cases) {
        SCOPED_TRACE(c.name);
        Board& board = Build({c.row[0] + " " + c.row[1] + " " + c.row[2]});
        board.destroyedChocolate = false;
        Piece(0, 1)->Destroy(c.forced, c.withNeighbourDamage);
        Frames(kSideHitFrames);
        EXPECT_EQ(KindAt(0, 0), c.leftAfter);
        EXPECT_EQ(KindAt(0, 2), c.rightAfter);
    }
}

TEST_F(NeighborDamageTest, ChocolateSideHitMarksTheTurnAndPeels) {
    Board& board = BuildWith({"3 _"}, {{0, 1, ItemType::Chocolate, 2}});
    // Cleared after the build, so a true value found later comes from the removal under test.
    board.destroyedChocolate = false;
    Piece(0, 0)->Destroy();
    Frames(kSideHitFrames);
    EXPECT_TRUE(board.destroyedChocolate);
    ASSERT_NE(Piece(0, 1), nullptr);
    EXPECT_EQ(Piece(0, 1)->layerNumber, 1);
}

// The flag records hits from the side and not every loss of chocolate: here the chocolate is
// itself the piece removed, and the flag stays false.
TEST_F(NeighborDamageTest, ChocolateRemovedDirectlyLeavesTheMarkClear) {
    Board& board = BuildWith({"3 _"}, {{0, 1, ItemType::Chocolate, 1}});
    board.destroyedChocolate = false;
    Piece(0, 1)->Destroy();
    Frames(kSideHitFrames);
    EXPECT_FALSE(board.destroyedChocolate);
}

// The second argument turns neighbour damage off, yet oil is still hit: level 2 drops to level 1,
// and level 1 is gone, in the row as well as below.
TEST_F(NeighborDamageTest, OiledNeighboursLoseOilEvenWithoutNeighbourDamage) {
    Build({"4/o2 3 5/o1", "_ 6/o1 _"});
    Piece(0, 1)->Destroy(false, false);
    Frames(kSideHitFrames);
    ASSERT_TRUE(Cell(0, 0).oil);
    EXPECT_EQ(Cell(0, 0).oil->type, OilType::Oil1);
    EXPECT_FALSE(Cell(0, 2).oil);
    EXPECT_FALSE(Cell(1, 1).oil);
    EXPECT_NE(Piece(0, 0), nullptr) << "the oil takes the hit, the piece stays";
}

// The neighbour loses one level for two Destroy calls. Had the first call sent a hit as well, its
// level 2 oil would be gone and the check that oil is left would fail.
TEST_F(NeighborDamageTest, APieceUnderOilSendsNoOilHits) {
    Build({"4/o2 3/o1"});
    Piece(0, 1)->Destroy();  // its oil takes the hit: no removal starts
    Frames(kMarkerResetFrames);
    Piece(0, 1)->Destroy();
    Frames(kSideHitFrames);
    ASSERT_TRUE(Cell(0, 0).oil);
    EXPECT_EQ(Cell(0, 0).oil->type, OilType::Oil1) << "only the later removal reached it";
}

TEST_F(NeighborDamageTest, ARunningCakeExplosionHoldsBlockerHitsButNotFireflies) {
    Board& board = BuildWith({"s2 3 _"}, {{0, 2, ItemType::FireflyBox, 2}});
    // An index of 0 already counts as a running explosion. The stone then keeps both layers, while
    // the firefly box still drops from 2 to 1.
    board.cakeWaitForDestroyIndex = 0;
    Piece(0, 1)->Destroy();
    Frames(kSideHitFrames);
    EXPECT_EQ(KindAt(0, 0), ItemType::Stone2Layer);
    EXPECT_EQ(Piece(0, 2)->layerNumber, 1);
}

// The four boxes touch the centre piece from above, left, right and below, and a single removal
// takes one layer from each, 3 to 2.
TEST_F(NeighborDamageTest, FactoriesAndFireflyBoxesFeelRemovalsNextToThem) {
    BuildWith({"_ _ _", "_ 3 _", "_ _ _"}, {{0, 1, ItemType::FireflyBox, 3},
                                            {1, 0, ItemType::FireflyBox, 3},
                                            {1, 2, ItemType::FireflyBox, 3},
                                            {2, 1, ItemType::FireflyBox, 3}});
    Piece(1, 1)->Destroy();
    Frames(kSideHitFrames);
    for (const auto& [i, j] : {std::pair{0, 1}, std::pair{1, 0}, std::pair{1, 2}, std::pair{2, 1}})
        EXPECT_EQ(Piece(i, j)->layerNumber, 2) << i << "," << j;
}

// What is removed matters, not only where: the plain piece in the test before costs a box one
// layer, but a stone leaves it at 3.
TEST_F(NeighborDamageTest, AStoneRemovalHitsNoFireflyBox) {
    BuildWith({"s1 _"}, {{0, 1, ItemType::FireflyBox, 3}});
    Piece(0, 0)->Destroy();
    Frames(kSideHitFrames);
    EXPECT_EQ(Piece(0, 1)->layerNumber, 3);
}

TEST_F(NeighborDamageTest, ColumnNeighboursAreHitToo) {
    Build({"s2", "3", "N3", "."});
    Piece(1, 0)->Destroy();
    Frames(kSideHitFrames);
    EXPECT_EQ(KindAt(0, 0), ItemType::Stone1Layer);
    EXPECT_EQ(KindAt(2, 0), ItemType::Coconut2Layer);
}

}  // namespace
}  // namespace crumble::test
