#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "pieces/EffectsFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace crumble {
namespace {

// --- the big cross ------------------------------------------------------------

struct BigCrossCase {
    const char* name;
    int i;
    int j;
    std::vector<std::string> hits;
};

void PrintTo(const BigCrossCase& c, std::ostream* out) {
    *out << c.name;
}

const std::vector<std::string> kSevenBySeven = {
    "1 2 1 2 1 2 1", "3 4 3 4 3 4 3", "1 2 1 2 1 2 1", "3 4 3 4 3 4 3",
    "1 2 1 2 1 2 1", "3 4 3 4 3 4 3", "1 2 1 2 1 2 1",
};

class BigCrossTest : public test::EffectsFixture,
                     public ::testing::WithParamInterface<BigCrossCase> {};

// The centre row after the opening wait (27 frames); the three column sweeps
// start 3 frames later and hit from 3 frames after that; the centre column
// and the three row sweeps follow 0.7 s later.
TEST_P(BigCrossTest, ClearsThreeColumnsThenThreeRows) {
    const BigCrossCase& c = GetParam();
    Build(kSevenBySeven);
    board().BigCrossDestroy(Piece(c.i, c.j));
    ExpectHits(HitFrames(100), c.hits);
}

INSTANTIATE_TEST_SUITE_P(
    Places, BigCrossTest,
    ::testing::Values(BigCrossCase{"Centre",
                                   3,
                                   3,
                                   {". . 35 35 35 . .", ". . 34 34 34 . .", "80 79 33 33 33 79 80",
                                    "80 79 27 27 27 79 80", "80 79 33 33 33 79 80",
                                    ". . 34 34 34 . .", ". . 35 35 35 . ."}},
                      BigCrossCase{"LeftEdge",
                                   3,
                                   0,
                                   {"35 35 . . . . .", "34 34 . . . . .", "33 33 79 80 81 82 83",
                                    "27 27 79 80 81 82 83", "33 33 79 80 81 82 83",
                                    "34 34 . . . . .", "35 35 . . . . ."}}),
    [](const auto& tested) { return std::string(tested.param.name); });

class BoardEffectsTest : public test::EffectsFixture {
protected:
    // The fish sprites now in flight, children of the board.
    std::vector<Transform*> FishInFlight() {
        std::vector<Transform*> fish;
        Transform& root = board().transform();
        for (int k = 0; k < root.childCount(); ++k) {
            Transform* child = root.GetChild(k);
            if (child->gameObject().name().starts_with("fish") &&
                !child->gameObject().destroyPending())
                fish.push_back(child);
        }
        return fish;
    }

    // Hands the fish at (i, j) to the board as its removal does.
    void LaunchFish(int i, int j) {
        Item& fish = Launching(i, j);
        board().SetFlyingItem(board().FlyingItem() + 1);
        board().DestroyButterfly(&fish);
    }

    std::set<Item*> Aimed() {
        std::set<Item*> aimed;
        for (const Ref<Item>& piece : board().butterflyFlyingToList) aimed.insert(piece.get());
        return aimed;
    }
};

TEST_F(BoardEffectsTest, TheBigCrossGoesOnAfterItsPieceIsGone) {
    Build(kSevenBySeven);
    Item& piece = *Piece(3, 3);
    board().BigCrossDestroy(&piece);
    GameObject::DestroyImmediate(&piece.gameObject());
    ExpectHits(HitFrames(100), {". . 35 35 35 . .", ". . 34 34 34 . .", "80 79 33 33 33 79 80",
                                "80 79 27 . 27 79 80", "80 79 33 33 33 79 80", ". . 34 34 34 . .",
                                ". . 35 35 35 . ."});
}

// The piece's own big cross, run on the board: three rows at once, three
// columns half a second later, the flight count held up for 0.7 s.
TEST_F(BoardEffectsTest, ThePiecesOwnBigCrossHoldsTheFlightCountWhileItRuns) {
    Build({"1 2 1 2 1", "3 4 3 4 3", "1 2 1 2 1", "3 4 3 4 3", "1 2 1 2 1"});
    board().StartRoutine(Launching(2, 2).BigCrossDestroy());
    EXPECT_EQ(board().FlyingItem(), 1);
    ExpectHits(HitFrames(40),
               {". 34 34 34 .", "4 3 33 3 4", "4 3 * 3 4", "4 3 33 3 4", ". 34 34 34 ."});
    EXPECT_EQ(board().FlyingItem(), 1);
    EXPECT_EQ(FramesUntil([&] { return board().FlyingItem() == 0; }), 2);
}

// --- the fish ----------------------------------------------------------------------

TEST_F(BoardEffectsTest, AFishWithTwoCandidatesSendsTwoFishThatLandAndClearThem) {
    Build({"3 F2 4", "S . F5"});
    Item* left = Piece(0, 0);
    Item* right = Piece(0, 2);
    LaunchFish(0, 1);
    EXPECT_EQ(board().FlyingItem(), 2);
    EXPECT_EQ(Aimed(), (std::set<Item*>{left, right}));
    ASSERT_EQ(FishInFlight().size(), 2u);
    // Two units at five a second: 0.4 s, 24 frames.
    const int landed = FramesUntil([&] { return board().FlyingItem() == 0; });
    EXPECT_EQ(landed, 24);
    EXPECT_TRUE(left->destroying);
    EXPECT_TRUE(right->destroying);
    EXPECT_TRUE(board().butterflyFlyingToList.empty());
    Frames(1);
    EXPECT_TRUE(FishInFlight().empty());
}

// A fish flying to the right is mirrored; one flying left or straight down is not.
TEST_F(BoardEffectsTest, AFishFlyingRightIsMirrored) {
    Build({"3 F2 4", ". 5 ."});
    const Vector3 from = Piece(0, 1)->transform().position();
    LaunchFish(0, 1);
    const std::vector<Transform*> fish = FishInFlight();
    ASSERT_EQ(fish.size(), 3u);
    Frames(6);
    for (Transform* sprite : fish) {
        const Vector3 at = sprite->position();
        EXPECT_FLOAT_EQ(at.z, -19);
        EXPECT_FLOAT_EQ(sprite->localScale().x, at.x > from.x ? -1 : 1) << at.x;
    }
}

TEST_F(BoardEffectsTest, TwoFishNeverAimAtOnePiece) {
    Build({"1 2 1 2 1", "F3 . . . F4"});
    LaunchFish(1, 0);
    const std::set<Item*> first = Aimed();
    EXPECT_EQ(first.size(), 3u);
    LaunchFish(1, 4);
    const std::set<Item*> both = Aimed();
    EXPECT_EQ(both.size(), 5u);
    EXPECT_EQ(board().FlyingItem(), 5);
    EXPECT_GE(FramesUntil([&] { return board().FlyingItem() == 0; }), 0);
    for (int j = 0; j < 5; ++j) EXPECT_TRUE(!Piece(0, j) || Piece(0, j)->destroying) << j;
}

TEST_F(BoardEffectsTest, AFishWithNoCandidateGivesTheCountBack) {
    Build({"F3 S"});
    LaunchFish(0, 0);
    EXPECT_EQ(board().FlyingItem(), 0);
    EXPECT_TRUE(FishInFlight().empty());
}

// A target removed by something else before its fish lands is skipped; the
// count still comes back to zero.
TEST_F(BoardEffectsTest, AFishWhoseTargetHasGoneStillLands) {
    Build({"3 F2 4"});
    Item* left = Piece(0, 0);
    LaunchFish(0, 1);
    Frames(5);
    GameObject::DestroyImmediate(&left->gameObject());
    EXPECT_EQ(FramesUntil([&] { return board().FlyingItem() == 0; }), 19);
    EXPECT_TRUE(Piece(0, 2)->destroying);
    EXPECT_TRUE(board().butterflyFlyingToList.empty());
}

TEST_F(BoardEffectsTest, TheFishPieceRaisesTheCountForTheBoardToGiveBack) {
    Build({"3 F2"});
    Item& fish = Launching(0, 1);
    fish.ButterflyDestroy();
    EXPECT_EQ(board().FlyingItem(), 1);
    EXPECT_EQ(FramesUntil([&] { return board().FlyingItem() == 0; }), 24);
}

// --- the colour tool's gathering ---------------------------------------------------------

TEST_F(BoardEffectsTest, TheColourToolOnALinePieceTurnsItsColourIntoLinePieces) {
    Build({"C3 3 4 T3 3 B3"});
    Item* tool = Piece(0, 0);
    tool->DestroyItemSameColor(3, tool);
    const ItemType column = tool->type;
    const std::vector<Item*> listed = {tool, Piece(0, 1), Piece(0, 3), Piece(0, 4)};
    ASSERT_EQ(board().sameColorList.size(), listed.size());
    for (std::size_t k = 0; k < listed.size(); ++k)
        EXPECT_EQ(board().sameColorList[k].get(), listed[k]) << k;
    EXPECT_EQ(Piece(0, 1)->type, column);
    EXPECT_EQ(Piece(0, 4)->type, column);
    EXPECT_EQ(Piece(0, 3)->type, ItemType::Timebomb);
    EXPECT_NE(Piece(0, 2)->type, column);
}

TEST_F(BoardEffectsTest, TheColourToolOnAPlainPieceListsItTwiceAndChangesNothing) {
    Build({"3 4 3"});
    Item* tool = Piece(0, 0);
    const ItemType plain = tool->type;
    tool->DestroyItemSameColor(3, tool);
    ASSERT_EQ(board().sameColorList.size(), 3u);
    EXPECT_EQ(board().sameColorList[0].get(), tool);
    EXPECT_EQ(board().sameColorList[1].get(), tool);
    EXPECT_EQ(board().sameColorList[2].get(), Piece(0, 2));
    EXPECT_EQ(Piece(0, 2)->type, plain);
}

// --- the colour piece with a fish -----------------------------------------------------

struct PairCase {
    const char* name;
    int first;   // cells: 0 the colour piece, 1 a fish, 2 a column breaker, 3 a plain piece
    int second;  // -1: no piece
    bool firing;
};

void PrintTo(const PairCase& c, std::ostream* out) {
    *out << c.name;
}

class ColourPieceAndFishTest : public test::EffectsFixture,
                               public ::testing::WithParamInterface<PairCase> {};

// Only a colour piece and a fish, in either order, set the colour piece off
// (turning the fish's colour into fish); any other pair, or a missing piece,
// does nothing.
TEST_P(ColourPieceAndFishTest, SetsTheColourPieceOffOnlyForThatPair) {
    const PairCase& c = GetParam();
    Build({"S F3 C3 3"});
    Item* rainbow = Piece(0, 0);
    Item* first = Piece(0, c.first);
    Item* second = c.second < 0 ? nullptr : Piece(0, c.second);
    first->RainbowAndButterflyDestroy(first, second);
    EXPECT_EQ(rainbow->rainbowDestroying, c.firing);
}

INSTANTIATE_TEST_SUITE_P(Pairs, ColourPieceAndFishTest,
                         ::testing::Values(PairCase{"ColourPieceThenFish", 0, 1, true},
                                           PairCase{"FishThenColourPiece", 1, 0, true},
                                           PairCase{"ColourPieceAndLinePiece", 0, 2, false},
                                           PairCase{"PlainPieceAndFish", 3, 1, false},
                                           PairCase{"ColourPieceAlone", 0, -1, false}),
                         [](const auto& tested) { return std::string(tested.param.name); });

// --- the clearing wave ----------------------------------------------------------------

// The ring grows by a twelfth of a unit a frame from the piece, twice in the
// frame that ends the opening wait (once there, once at that frame's end):
// the piece on the centre at once, its neighbours (two units away) 22 frames
// later, the next ones (four units) 47 frames later, as the sums of twelfths
// come out in floats. It holds resolve passes off until it has reached
// twenty units.
TEST_F(BoardEffectsTest, TheClearingWaveReachesPiecesByTheirDistance) {
    Build({"1 2 1 2 1"});
    Item& centre = *Piece(0, 2);
    board().DestroyAllItems(&centre);
    EXPECT_FALSE(board().inBreakerEffect);
    Frames(6);
    EXPECT_TRUE(board().inBreakerEffect);
    const std::vector<int> hit = HitFrames(60);
    ExpectHits(hit, {"47 22 0 22 47"});
    EXPECT_TRUE(board().inBreakerEffect);
    EXPECT_GT(FramesUntil([&] { return !board().inBreakerEffect; }), 180);
    EXPECT_FALSE(board().inBreakerEffect);
}

}  // namespace
}  // namespace crumble
