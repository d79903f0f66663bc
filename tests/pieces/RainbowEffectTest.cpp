/*
 * Runs the colour piece effects frame by frame and checks when each step comes and which pieces it
 * takes. A board call starts an effect, changeItemsList names its targets, and inRainbowDestroy
 * stays true until the board is released. The first tests use one colour piece, which clears a
 * colour, converts it or draws its own; the next remove pieces or change the game state in
 * mid-effect; the last use two colour pieces, whose wave grows from the first. Expected frames are
 * worked out from the constants below, so a change of timing has to be made there too.
 */
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "pieces/BoardFixture.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace crumble {
namespace {

// Frames are counted from the call that starts an effect, made between two
// frames: at 60 frames a second a trail leaves every 6 frames, the first 4
// frames after the start, and every wait of the effect is a whole number of frames.
constexpr int kFirstLaunch = 4;
// From the first launch to the last, n targets need 6 * (n - 1) frames, since one trail leaves at
// a time.
constexpr int kLaunchFrames = 6;
constexpr int kDelayFrames = 36;        // rainbowDestroyDelay and rainbowDestroyDelay2, 0.6 s
constexpr int kBreakerWaitFrames = 18;  // waitTime, 0.3 s
// 0.09 s is 5.4 frames, and a wait can only end on a frame, hence 6.
constexpr int kSetOffFrames = 6;        // 0.09 s rounds up to the next frame

class RainbowEffectTest : public test::BoardFixture {
protected:
    // Gives raw pointers, which suit comparisons of identity. A piece can be destroyed while
    // frames run; its pointer then dangles, where a Ref would read as empty.
    std::vector<Item*> Targets() {
        std::vector<Item*> pieces;
        for (const Ref<Item>& piece : board().changeItemsList) pieces.push_back(piece.get());
        return pieces;
    }
    // Keeps the given order, so cells listed row by row can be compared directly with Targets.
    std::vector<Item*> Pieces(const std::vector<std::pair<int, int>>& cells) {
        std::vector<Item*> pieces;
        for (const auto& [i, j] : cells) pieces.push_back(Piece(i, j));
        return pieces;
    }
    // Also true for an empty list, so it proves something only once the list is known to hold
    // pieces.
    bool Marked(const std::vector<Item*>& pieces) {
        for (const Item* piece : pieces)
            if (!piece->destroyingRainbow) return false;
        return true;
    }
    // A piece counts when its removal has started or when it is already gone. An empty Ref
    // therefore counts too, even if the test itself deleted the piece, which is why such tests
    // still expect the full number.
    int GoingOff(const std::vector<Ref<Item>>& pieces) {
        int count = 0;
        for (const Ref<Item>& piece : pieces) count += !piece || piece->destroying;
        return count;
    }
    std::vector<Ref<Item>> Refs(const std::vector<Item*>& pieces) {
        return std::vector<Ref<Item>>(pieces.begin(), pieces.end());
    }
};

// Colour 2 in every kind a colour piece takes, plus one already on its way out.
const std::vector<std::string> kEveryKind = {
    "S 2 1 3",
    "C2 4 F2 1",
    "E2 3 T2 4",
    "B2 5 R2 2",
};
// Row by row, left to right. The 2 at (3, 3) is left out, because the tests that use this board
// mark it as already going.
const std::vector<std::pair<int, int>> kEveryKindTargets = {{0, 1}, {1, 0}, {1, 2}, {2, 0},
                                                            {2, 2}, {3, 0}, {3, 2}};

TEST_F(RainbowEffectTest, ClearingTakesEveryKindOfTheColourButPiecesAlreadyGoing) {
    Build(kEveryKind);
    Item* leaving = Piece(3, 3);
    // Sets the flag by hand without a real removal, so the piece stays in its cell and only the
    // choice of targets is tested.
    leaving->destroying = true;
    board().RainbowDestroy(Piece(0, 0), 2, Piece(0, 1));
    const std::vector<Item*> expected = Pieces(kEveryKindTargets);
    EXPECT_EQ(Targets(), expected) << "in cell order";
    EXPECT_TRUE(Marked(expected));
    EXPECT_FALSE(leaving->destroyingRainbow);
    EXPECT_FALSE(Piece(0, 2)->destroyingRainbow);
    // Two flags with similar names: rainbowDestroying is set on the colour piece that fires,
    // destroyingRainbow on the pieces it is going to take.
    EXPECT_TRUE(Piece(0, 0)->rainbowDestroying);
    EXPECT_FALSE(Piece(0, 0)->destroyingRainbow);
    EXPECT_TRUE(board().inRainbowDestroy);
}

TEST_F(RainbowEffectTest, ConvertingTakesPiecesAlreadyGoingAndMarksNone) {
    Build(kEveryKind);
    Item* leaving = Piece(3, 3);
    leaving->destroying = true;
    board().RainbowWithBreaker(Piece(0, 0), ItemType::Cookie2ColumnBreaker, 2, Piece(1, 0));
    EXPECT_TRUE(board().inRainbowDestroy);
    EXPECT_TRUE(board().changeItemsList.empty()) << "targets are chosen after the wait";
    Frames(kBreakerWaitFrames);
    std::vector<Item*> expected = Pieces(kEveryKindTargets);
    // Appending keeps the cell order, because (3, 3) is the last cell of the board.
    expected.push_back(leaving);
    EXPECT_EQ(Targets(), expected);
    for (const Item* piece : expected) EXPECT_FALSE(piece->destroyingRainbow);
}

// n targets: the last trail leaves at 4 + 6 (n - 1), the loop ends two frames
// later, the targets go 0.6 s after that and the board is released 0.6 s later.
struct ClearCase {
    const char* name;
    std::vector<std::string> rows;
    int targets;
};

void PrintTo(const ClearCase& c, std::ostream* out) {
    *out << c.name;
}

class RainbowClearTiming : public RainbowEffectTest,
                           public ::testing::WithParamInterface<ClearCase> {};

TEST_P(RainbowClearTiming, ClearsAllTargetsInOneFrameAfterTheLastTrail) {
    const ClearCase& c = GetParam();
    Build(c.rows);
    board().RainbowDestroy(Piece(0, 0), 2, Piece(0, 1));
    // Copied before any frame runs, because the board's own list is empty once the targets have
    // gone.
    const std::vector<Ref<Item>> targets = board().changeItemsList;
    ASSERT_EQ(static_cast<int>(targets.size()), c.targets);
    // With three targets this is 4 + 6 * 2 + 2 + 36 = 54, and with one it is 42.
    const int clearFrame = kFirstLaunch + kLaunchFrames * (c.targets - 1) + 2 + kDelayFrames;
    EXPECT_EQ(FramesUntil([&] { return GoingOff(targets) > 0; }), clearFrame);
    EXPECT_EQ(GoingOff(targets), c.targets) << "all in the same frame";
    EXPECT_TRUE(board().changeItemsList.empty());
    EXPECT_TRUE(board().inRainbowDestroy);
    // Counted from the frame of the clear, where the wait above stopped, and not from the start of
    // the effect.
    EXPECT_EQ(FramesUntil([&] { return !board().inRainbowDestroy; }), kDelayFrames);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, RainbowClearTiming,
    ::testing::Values(ClearCase{"OnlyThePartner", {"S 2 1 3", "4 5 6 1"}, 1},
                      ClearCase{"ThreeOfTheColour", {"S 2 1 3", "4 2 6 1", "1 3 5 2"}, 3},
                      ClearCase{"FishEggAndTimeBomb", {"S F2 1 3", "E2 4 T2 1"}, 3}));

TEST_F(RainbowEffectTest, EachTrailMarksItsTargetWithAHitEffectOnArrival) {
    Build({"S 2 1 3", "4 2 6 1", "1 3 5 2"});
    board().RainbowDestroy(Piece(0, 0), 2, Piece(0, 1));
    const std::vector<Item*> targets = Targets();
    // Hit effects are entered as the trails arrive, so the size of the map tells how many have
    // landed. The comparison with zero ends the test if the wait fails.
    ASSERT_GE(FramesUntil([&] { return board().dictEffectItem.size() == targets.size(); }), 0);
    for (const auto& [piece, effect] : board().dictEffectItem) {
        EXPECT_NE(std::find(targets.begin(), targets.end(), piece.get()), targets.end());
        ASSERT_TRUE(effect);
        EXPECT_EQ(effect->transform().parent(), &piece->transform())
            << "the hit rides on its piece";
    }
}

TEST_F(RainbowEffectTest, TheLoneColourPieceEntersEachTargetAtItsLaunch) {
    // One colour only, so the colour is 2 whichever cookie is drawn.
    Build({"S 2 2 2", "2 2 2 2", "2 2 2 2"});
    board().RainbowWithNothing(Piece(0, 0));
    const int targets = static_cast<int>(board().changeItemsList.size());
    // Three rows of four, less the colour piece itself.
    ASSERT_EQ(targets, 11);
    int frame = 0;
    for (int launched = 1; launched <= 3; ++launched) {
        // Each wait counts from where the last one stopped, so the sum is the frame since the
        // start: 4, then 10, then 16.
        frame += FramesUntil(
            [&] { return static_cast<int>(board().dictEffectItem.size()) == launched; });
        EXPECT_EQ(frame, kFirstLaunch + kLaunchFrames * (launched - 1)) << "trail " << launched;
    }
}

// Fish, egg, time bomb, stone and even the column breaker C2 do not count as cookies to draw a
// colour from, so there is nothing to clear. No frame runs between the call and the checks.
TEST_F(RainbowEffectTest, TheLoneColourPieceWithoutACookieGoesOffAloneAtOnce) {
    Build({"S F2 E3", "T1 s2 C2"});
    Item* rainbow = Piece(0, 0);
    board().RainbowWithNothing(rainbow);
    EXPECT_TRUE(rainbow->destroying) << "it blasts in the same frame";
    EXPECT_FALSE(board().inRainbowDestroy);
    EXPECT_TRUE(board().changeItemsList.empty());
}

TEST_F(RainbowEffectTest, AColourPieceFiresOnce) {
    Build({"S 2 1 3", "4 5 6 1"});
    Item* rainbow = Piece(0, 0);
    board().RainbowDestroy(rainbow, 2, Piece(0, 1));
    const std::vector<Item*> first = Targets();
    // The piece has already fired, so this call and the next must leave the targets alone. Had the
    // next one been accepted, the 1 at (0, 2) would be marked.
    board().RainbowWithNothing(rainbow);
    board().RainbowDestroy(rainbow, 1, Piece(0, 2));
    EXPECT_EQ(Targets(), first);
    EXPECT_FALSE(Piece(0, 2)->destroyingRainbow);
}

// Converted targets on a diagonal, each turned into a row breaker: each sweeps
// its own row, so none takes another before its own turn.
const std::vector<std::string> kDiagonal = {
    "S 1 3 4 5", "2 3 4 5 1", "3 2 5 1 4", "4 5 2 3 1", "5 1 3 2 4",
};

TEST_F(RainbowEffectTest, ConvertedTargetsChangeOnArrivalThenGoOffOneByOne) {
    Build(kDiagonal);
    Item* rainbow = Piece(0, 0);
    board().RainbowWithBreaker(rainbow, ItemType::Cookie2RowBreaker, 2, Piece(1, 0));
    Frames(kBreakerWaitFrames);
    const std::vector<Ref<Item>> targets = board().changeItemsList;
    ASSERT_EQ(targets.size(), 4U);
    const int n = 4;
    const int lastTrail = kBreakerWaitFrames + kFirstLaunch + kLaunchFrames * (n - 1);
    // The last trail leaves at 18 + 4 + 18 = 40 and the finish comes at 40 + 2 + 36 = 78, both
    // counted from the call. The 18 frames already run are taken off, which leaves 60.
    const int finish = lastTrail + 2 + kDelayFrames - kBreakerWaitFrames;
    ASSERT_EQ(FramesUntil([&] { return rainbow == nullptr || rainbow->destroying; }), finish);
    for (const Ref<Item>& piece : targets) EXPECT_EQ(piece->type, ItemType::Cookie2RowBreaker);
    // The first target goes in the frame of the finish and the others 6, 12 and 18 frames later.
    // Looking after five frames and again after the sixth ties each one to its exact frame.
    for (int k = 1; k <= n; ++k) {
        EXPECT_EQ(GoingOff(targets), k)
            << "one goes in the frame of the finish, then one every 0.09 s";
        if (k < n) Frames(kSetOffFrames - 1);
        if (k < n) {
            EXPECT_EQ(GoingOff(targets), k);
            Frames(1);
        }
    }
    // Counted from the last set-off: one more wait of 6 frames and then 36, so 42.
    const int released = kSetOffFrames + kDelayFrames;
    EXPECT_EQ(FramesUntil([&] { return !board().inRainbowDestroy; }), released);
}

TEST_F(RainbowEffectTest, ConvertedBombsAreArmedBeforeTheyGoAndFishKeepTheirKind) {
    Build({"S 1 3 4", "2 3 4 5", "3 F2 5 1", "4 5 1 2"});
    Item* fish = Piece(2, 1);
    board().RainbowWithBreaker(Piece(0, 0), ItemType::Cookie2BombBreaker, 2, Piece(1, 0));
    Frames(kBreakerWaitFrames);
    const std::vector<Ref<Item>> targets = board().changeItemsList;
    ASSERT_EQ(targets.size(), 3U);
    ASSERT_GE(FramesUntil([&] { return GoingOff(targets) > 0; }), 0);
    EXPECT_TRUE(fish->IsButterfly()) << "fish, eggs and time bombs go off as themselves";
    // The set-off has only just begun in this frame, so the check is limited to pieces that are
    // going off as bombs. The fish is among the targets, but its kind excludes it.
    for (const Ref<Item>& piece : targets) {
        if (piece && piece->destroying && piece->IsBombBreaker()) {
            EXPECT_TRUE(piece->isSecondBomb) << "armed, so it blasts a second time";
        }
    }
}

TEST_F(RainbowEffectTest, AColourPieceWithoutItsPictureFiresNothingAndReleasesTheBoard) {
    Build({"S 2 1 3", "4 2 6 1"});
    Item* rainbow = Piece(0, 0);
    ASSERT_TRUE(rainbow->ChildSpriteGameObject());
    // The child must be gone at once, because the effect is started in the same frame.
    GameObject::DestroyImmediate(rainbow->ChildSpriteGameObject());
    board().inRainbowDestroy = true;  // as the bonus phase sets it before the call
    board().RainbowWithNothing(rainbow);
    // The flag was raised before the call, so returning early is not enough: the call has to lower
    // it, or the board would stay held with no effect running.
    EXPECT_FALSE(board().inRainbowDestroy);
    EXPECT_FALSE(rainbow->rainbowDestroying);
    EXPECT_FALSE(rainbow->destroying);
    EXPECT_TRUE(board().changeItemsList.empty());
}

// --- pieces gone mid-effect -------------------------------------------------------

TEST_F(RainbowEffectTest, ATargetGoneBeforeItsTrailArrivesIsLeftOut) {
    Build({"S 2 1 3", "4 2 6 1", "1 3 5 2"});
    board().RainbowDestroy(Piece(0, 0), 2, Piece(0, 1));
    const std::vector<Ref<Item>> targets = board().changeItemsList;
    Item* gone = Piece(2, 3);
    GameObject::Destroy(&gone->gameObject());
    const int n = 3;
    // The lost target keeps its launch slot, so the clear still comes at the frame for three
    // targets, 54. The lost piece is counted by GoingOff through its empty Ref.
    const int clearFrame = kFirstLaunch + kLaunchFrames * (n - 1) + 2 + kDelayFrames;
    Frames(clearFrame - 1);
    EXPECT_EQ(board().dictEffectItem.size(), 2U) << "no hit effect for the piece that went";
    EXPECT_EQ(FramesUntil([&] { return GoingOff(targets) == n; }), 1);
    EXPECT_EQ(FramesUntil([&] { return !board().inRainbowDestroy; }), kDelayFrames);
}

// The level can be won while the effect runs (the periodic check waits for no
// colour-piece effect while moves are left); the bonus phase then protects
// listed pieces from every destroy, and the effect must still take its own
// targets, or they stay marked on the board and their line is never cleared.
TEST_F(RainbowEffectTest, ABonusPhaseBegunMidEffectStillLetsItClearItsTargets) {
    Build({"S 2 1 3", "4 2 6 1", "1 2 5 3"});
    board().RainbowDestroy(Piece(0, 0), 2, Piece(0, 1));
    const std::vector<Ref<Item>> targets = board().changeItemsList;
    ASSERT_EQ(targets.size(), 3U);
    // Waits for all three hits, so the state changes after the last arrival but before the clear.
    ASSERT_GE(FramesUntil([&] { return board().dictEffectItem.size() == targets.size(); }), 0);
    board().state = GameState::BonusTime;
    ASSERT_GE(FramesUntil([&] { return !board().inRainbowDestroy; }), 0);
    EXPECT_EQ(GoingOff(targets), 3);
    for (const Ref<Item>& piece : targets) EXPECT_TRUE(!piece || !piece->destroyingRainbow);
}

TEST_F(RainbowEffectTest, ASetOffTargetGoneMeanwhileIsSkippedAndTheBoardIsReleased) {
    Build(kDiagonal);
    board().RainbowWithBreaker(Piece(0, 0), ItemType::Cookie2RowBreaker, 2, Piece(1, 0));
    Frames(kBreakerWaitFrames);
    std::vector<Ref<Item>> targets = board().changeItemsList;
    ASSERT_EQ(targets.size(), 4U);
    // Counted from the end of the 0.3 s wait, so the last trail leaves at 4 + 18 = 22. One frame
    // later every trail has left and no target has been set off yet.
    const int lastTrail = kFirstLaunch + kLaunchFrames * 3;
    Frames(lastTrail + 1);
    // The targets are in cell order, so these are the pieces that began at (2, 1) and (4, 3).
    for (const int k : {1, 3})
        GameObject::Destroy(&targets[static_cast<std::size_t>(k)]->gameObject());
    // Two set-offs are left: the finish frame, one 0.09 s later, then the partner and 0.6 s.
    const int finishIn = 1 + kDelayFrames;
    // 37 frames to the finish, two waits of 6 for the two targets left, then 36, which makes 85.
    // With all four it would be 97, so a missing target must not use up a turn.
    const int releasedIn = finishIn + 2 * kSetOffFrames + kDelayFrames;
    EXPECT_EQ(FramesUntil([&] { return !board().inRainbowDestroy; }), releasedIn);
    EXPECT_TRUE(board().changeItemsList.empty());
    EXPECT_EQ(GoingOff(targets), 4);
}

TEST_F(RainbowEffectTest, AColourPieceGoneMidEffectStillReleasesTheBoard) {
    Build({"S 2 1 3", "4 2 6 1", "1 3 5 2"});
    Item* rainbow = Piece(0, 0);
    board().RainbowDestroy(rainbow, 2, Piece(0, 1));
    const std::vector<Ref<Item>> targets = board().changeItemsList;
    // One frame after the first trail has left, with two more still to be launched.
    Frames(kFirstLaunch + 1);
    GameObject::Destroy(&rainbow->gameObject());
    EXPECT_GE(FramesUntil([&] { return !board().inRainbowDestroy; }), 0);
    EXPECT_EQ(GoingOff(targets), 3);
}

// --- two colour pieces -------------------------------------------------------------

std::vector<std::string> NineByNine() {
    // Every token is a single character followed by a space, so column c sits at offset 2 * c.
    // WithRainbows and TwoRainbowWave::Board both depend on that.
    std::vector<std::string> rows;
    for (int i = 0; i < 9; ++i) {
        std::string row;
        for (int j = 0; j < 9; ++j) {
            if (j) row += ' ';
            // Colours 1 to 4 in a pattern with no line of three.
            row += std::to_string(1 + (i % 2) * 2 + (j % 2));
        }
        rows.push_back(row);
    }
    return rows;
}

// Takes the rows by value, so the caller's own copy is unchanged. Only rows of single-character
// tokens will do.
std::vector<std::string> WithRainbows(std::vector<std::string> rows, int i, int j, int i2, int j2) {
    const auto put = [&](int r, int c) {
        std::string& row = rows[static_cast<std::size_t>(r)];
        row[static_cast<std::size_t>(c * 2)] = 'S';
    };
    put(i, j);
    put(i2, j2);
    return rows;
}

constexpr int kWaveStartFrame = 45;  // 0.5 s of the centre effect, 0.25 s of the burst
// As the wave grows: 8 units a second times the frame in seconds.
const float kWaveStep = 8.0f * static_cast<float>(1.0 / 60);
constexpr int kSettleFrames = 6;

// The wave's frames to reach a radius: it grows by 8/60 a frame.
int WaveFrames(float radius) {
    // Adds up in float instead of dividing, so rounding builds up as it does in a wave that grows
    // frame by frame. A radius of 5 is 37.5 steps, so it takes 38 frames.
    int frames = 0;
    for (float r = 0; r < radius; r += kWaveStep) ++frames;
    return frames;
}

struct WaveCase {
    const char* name;
    int rows;  // a square board of this side
    int i, j, i2, j2;
};

void PrintTo(const WaveCase& c, std::ostream* out) {
    *out << c.name;
}

class TwoRainbowWave : public RainbowEffectTest, public ::testing::WithParamInterface<WaveCase> {
protected:
    // Cuts the nine by nine board down, keeping its top left part. A side of 3 needs 2 * 3 - 1 = 5
    // characters, as in 1 2 1, which leaves no trailing space.
    std::vector<std::string> Board(const WaveCase& c) {
        std::vector<std::string> rows = NineByNine();
        rows.resize(static_cast<std::size_t>(c.rows));
        for (std::string& row : rows) row.resize(static_cast<std::size_t>(c.rows * 2 - 1));
        return WithRainbows(rows, c.i, c.j, c.i2, c.j2);
    }
};

// The wave reaches 1.5 times the first colour piece's distance from the board's
// centre, plus 5 units, and takes every piece nearer than its final radius.
TEST_P(TwoRainbowWave, ClearsThePiecesWithinItsReachFromTheFirstColourPiece) {
    const WaveCase& c = GetParam();
    Build(Board(c));
    const Vector3 start = Piece(c.i, c.j)->transform().position();
    const Vector3 centre = board().transform().TransformPoint(board().BoardCentre());
    // From a corner of the nine by nine board the centre is 11.31 units away, as cells are 2 units
    // apart, so the wave needs 11.31 * 1.5 + 5 = 21.97.
    const float required = Vector2::Distance({start.x, start.y}, {centre.x, centre.y}) * 1.5f + 5;
    const int waveFrames = WaveFrames(required);
    // Whole frames carry the wave slightly past the required radius, and that larger radius
    // decides who is hit: 21.97 takes 165 frames and ends at 22.0.
    const float finalRadius = static_cast<float>(waveFrames) * kWaveStep;
    const auto inReach = [&](const Item* piece) {
        return Vector3::Distance(piece->transform().position(), start) < finalRadius;
    };
    // Pieces fall into the cells the wave empties, so only those with no
    // reached piece below them surely stay where they are.
    const auto reachedBelow = [&](int i, int j) {
        for (int below = i + 1; below < c.rows; ++below)
            if (inReach(Piece(below, j))) return true;
        return false;
    };
    // Both lists are filled before the effect starts, while the pieces still stand where they were
    // built. A piece out of reach but above one in reach goes into neither, since it may fall into
    // the wave.
    std::vector<Ref<Item>> reached, beyond;
    for (int i = 0; i < c.rows; ++i) {
        for (int j = 0; j < c.rows; ++j) {
            Item* piece = Piece(i, j);
            // The two colour pieces start the wave and are not counted among what it takes or
            // spares.
            if (piece->IsCookieRainbow()) continue;
            if (inReach(piece))
                reached.emplace_back(piece);
            else if (!reachedBelow(i, j))
                beyond.emplace_back(piece);
        }
    }
    board().TwoRainbowDestroy(Piece(c.i, c.j), Piece(c.i2, c.j2));
    EXPECT_TRUE(board().inRainbowDestroy);
    EXPECT_EQ(FramesUntil([&] { return board().inBreakerEffect; }), kWaveStartFrame);
    // Counted from the wave's first frame: its growth, then a short settling time before the flag
    // falls.
    EXPECT_EQ(FramesUntil([&] { return !board().inBreakerEffect; }), waveFrames + kSettleFrames);
    EXPECT_FALSE(board().inRainbowDestroy) << "released with the wave's end";
    EXPECT_EQ(GoingOff(reached), static_cast<int>(reached.size()));
    EXPECT_EQ(GoingOff(beyond), 0);
}

INSTANTIATE_TEST_SUITE_P(Boards, TwoRainbowWave,
                         ::testing::Values(WaveCase{"FromTheCentreOfNine", 9, 4, 4, 4, 5},
                                           WaveCase{"FromACornerOfNine", 9, 0, 0, 0, 1},
                                           WaveCase{"OneAboveTheOther", 9, 6, 2, 7, 2},
                                           WaveCase{"ABoardOfThree", 3, 0, 0, 0, 1},
                                           WaveCase{"ABoardOfFour", 4, 3, 3, 3, 2}));

// The centre effect lies along the pair: across for two side by side, turned
// a quarter for two one above the other.
struct PairTurnCase {
    const char* name;
    int i2, j2;
    float zDegrees;
};

void PrintTo(const PairTurnCase& c, std::ostream* out) {
    *out << c.name;
}

class TwoRainbowCentre : public RainbowEffectTest,
                         public ::testing::WithParamInterface<PairTurnCase> {};

TEST_P(TwoRainbowCentre, LiesAlongThePair) {
    const PairTurnCase& c = GetParam();
    Build(WithRainbows(NineByNine(), 4, 4, c.i2, c.j2));
    board().TwoRainbowDestroy(Piece(4, 4), Piece(c.i2, c.j2));
    // Found by name with no frame run since the call, so the call itself has to create the effect
    // and place it.
    GameObject* centre = GameObject::Find("effect_same_tow");
    ASSERT_NE(centre, nullptr);
    EXPECT_FLOAT_EQ(centre->transform().localEulerAngles().z, c.zDegrees);
    const Vector3 mid =
        (Piece(4, 4)->transform().position() + Piece(c.i2, c.j2)->transform().position()) * 0.5f;
    EXPECT_FLOAT_EQ(centre->transform().position().x, mid.x);
    EXPECT_FLOAT_EQ(centre->transform().position().y, mid.y);
}

INSTANTIATE_TEST_SUITE_P(Pairs, TwoRainbowCentre,
                         ::testing::Values(PairTurnCase{"SideBySide", 4, 5, 0},
                                           PairTurnCase{"OneAboveTheOther", 5, 4, 90}));

// The play scene's dimmer fades in over 0.15 s, then, from the burst at 0.5 s,
// out over 1.5 s, and is switched off when it is clear.
TEST_F(RainbowEffectTest, TheTwoColourEffectDimsTheScreenThenLightsItAgain) {
    Build(WithRainbows(NineByNine(), 4, 4, 4, 5));
    // The test never hands this overlay to the board, so the effect has to find it in the scene,
    // and it must exist before the call. The panel starts switched off to show that the effect
    // switches it on.
    GameObject* overlay = GameObject::Create("CanvasFX");
    overlay->AddComponent<Canvas>();
    RectTransform* panel = RectTransform::Create("Panel", &overlay->transform());
    auto* dimmer = panel->gameObject().AddComponent<Image>();
    panel->gameObject().SetActive(false);
    board().TwoRainbowDestroy(Piece(4, 4), Piece(4, 5));
    EXPECT_TRUE(panel->gameObject().activeSelf());
    EXPECT_EQ(dimmer->color(), Color(0, 0, 0, 0));
    // Nine frames are 0.15 s, just the length of the fade in, so the dimmer is at its darkest
    // here.
    Frames(9);
    EXPECT_FLOAT_EQ(dimmer->color().a, 0.85f);
    // The burst comes at frame 30 and the fade out takes 90 more, so the panel goes off at frame
    // 120. Nine of those have already run, which leaves 111.
    EXPECT_EQ(FramesUntil([&] { return !panel->gameObject().activeSelf(); }), 30 + 90 - 9);
    EXPECT_FLOAT_EQ(dimmer->color().a, 0);
}

TEST_F(RainbowEffectTest, TheWaveFromTheCentreOfNineStopsAtFiveUnits) {
    Build(WithRainbows(NineByNine(), 4, 4, 4, 5));
    // With the first colour piece on the centre the distance term is zero and the reach is 5. It
    // takes 38 frames and ends at 5.07, so 4 units is inside, while 5.66 and 6 are outside.
    EXPECT_EQ(board().BoardCentre(), board().NodeLocalPosition(4, 4));
    Item* near = Piece(4, 6);    // 4 units away
    Item* far = Piece(4, 7);     // 6 units away
    Item* corner = Piece(2, 2);  // 5.66 units away
    board().TwoRainbowDestroy(Piece(4, 4), Piece(4, 5));
    const std::vector<Ref<Item>> watched{near, far, corner};
    ASSERT_GE(FramesUntil([&] { return !board().inRainbowDestroy; }), 0);
    EXPECT_TRUE(!watched[0] || watched[0]->destroying);
    EXPECT_TRUE(watched[1] && !watched[1]->destroying);
    EXPECT_TRUE(watched[2] && !watched[2]->destroying);
}

TEST_F(RainbowEffectTest, TheWaveFromACornerLeavesTheOppositeCorner) {
    Build(WithRainbows(NineByNine(), 0, 0, 0, 1));
    // The wave ends at a radius of 22.0. This corner is 22.63 units from (0, 0) and stays, while
    // its neighbour at (8, 7) is 21.26 away and is taken.
    const Ref<Item> opposite = Piece(8, 8);
    const Ref<Item> beside = Piece(8, 7);
    board().TwoRainbowDestroy(Piece(0, 0), Piece(0, 1));
    ASSERT_GE(FramesUntil([&] { return !board().inRainbowDestroy; }), 0);
    EXPECT_TRUE(opposite && !opposite->destroying);
    EXPECT_TRUE(!beside || beside->destroying);
}

TEST_F(RainbowEffectTest, TheWaveArmsAMovableBombWhichRefusesItsUnforcedDestroy) {
    std::vector<std::string> rows = WithRainbows(NineByNine(), 4, 4, 4, 5);
    // Puts two characters in place of one, which shifts the later tokens of this row. It has to
    // come after WithRainbows, which finds columns by their offset.
    rows[4].replace(6 * 2, 1, "B1");
    Build(rows);
    const Ref<Item> bomb = Piece(4, 6);
    board().TwoRainbowDestroy(Piece(4, 4), Piece(4, 5));
    // The entry for the bomb's cell is keyed by row * 9 + column, here 42.
    ASSERT_GE(FramesUntil([&] { return board().dictOrderItem.contains(4 * 9 + 6); }), 0);
    ASSERT_TRUE(bomb);
    // The wave sets this flag and leaves the bomb on the board, so being hit and being removed are
    // separate steps for it.
    EXPECT_TRUE(bomb->isSecondBomb);
    EXPECT_FALSE(bomb->destroying) << "it goes off from its own timer";
}

}  // namespace
}  // namespace crumble
