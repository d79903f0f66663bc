#include <memory>
#include <string>
#include <vector>

#include "ingame/PlayFixture.h"
#include "level/GameTarget.h"
#include "pieces/BoardFixture.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "services/MessageCenter.h"
#include "services/MessageEvents.h"
#include "ui/ingame/UIOutOfMove.h"
#include "ui/ingame/UITop.h"

namespace crumble::test {
namespace {

// No line of three anywhere and one move left: a board that stays still
// (nothing reshuffles it).
const std::vector<std::string> kStill = {"1 1 2 3", "2 3 1 4", "3 4 4 1", "4 2 3 2"};
// The same with an empty cell under the top-left piece: it could still fall.
const std::vector<std::string> kGap = {"1 1 2 3", "_ 3 1 4", "3 4 4 1", "4 2 3 2"};

void AddTarget(LevelLoader& model, int amount) {
    model.gameTargetData.push_back(
        std::make_unique<GameTarget>(GameTargetType::Cookie, 5, amount, ""));
}

// --- the periodic check's decision ---------------------------------------------------

enum class Holds { Nothing, Destroying, Dropping, Flying, Icon, Rainbow };

struct CheckCase {
    const char* name;
    GameState state;
    int moves;
    bool complete;
    Holds holds;
    bool gap;  // a piece could still fall a step
    Board::MissionOutcome outcome;
};

void PrintTo(const CheckCase& c, std::ostream* out) {
    *out << c.name;
}

using W = Board::MissionOutcome;
const CheckCase kCheckCases[] = {
    {"moves left, target open", GameState::WaitUserSwap, 5, false, Holds::Nothing, false, W::Wait},
    {"moves left, complete", GameState::WaitUserSwap, 5, true, Holds::Nothing, false, W::Win},
    {"moves left, complete, a piece being destroyed", GameState::WaitUserSwap, 5, true,
     Holds::Destroying, false, W::Wait},
    {"moves left, complete, falling pieces not waited for", GameState::WaitUserSwap, 5, true,
     Holds::Dropping, false, W::Win},
    {"moves left, complete, flying icons not waited for", GameState::WaitUserSwap, 5, true,
     Holds::Icon, false, W::Win},
    {"no moves, settled, open", GameState::WaitUserSwap, 0, false, Holds::Nothing, false, W::Fail},
    {"no moves, settled, complete", GameState::WaitUserSwap, 0, true, Holds::Nothing, false,
     W::Win},
    {"no moves below zero, settled, open", GameState::WaitUserSwap, -1, false, Holds::Nothing,
     false, W::Fail},
    {"no moves, a piece falling", GameState::WaitUserSwap, 0, false, Holds::Dropping, false,
     W::Wait},
    {"no moves, a piece being destroyed", GameState::WaitUserSwap, 0, true, Holds::Destroying,
     false, W::Wait},
    {"no moves, a flight counted", GameState::WaitUserSwap, 0, false, Holds::Flying, false,
     W::Wait},
    {"no moves, a collected icon flying", GameState::WaitUserSwap, 0, false, Holds::Icon, false,
     W::Wait},
    {"no moves, a colour piece's effect", GameState::WaitUserSwap, 0, false, Holds::Rainbow, false,
     W::Wait},
    {"no moves, a piece could still fall", GameState::WaitUserSwap, 0, false, Holds::Nothing, true,
     W::Wait},
    {"bonus time", GameState::BonusTime, 0, false, Holds::Nothing, false, W::Wait},
    {"failed", GameState::GameFailed, 0, false, Holds::Nothing, false, W::Wait},
    {"won", GameState::GameWin, 5, true, Holds::Nothing, false, W::Wait},
    {"reshuffling", GameState::NoMatchesRegenerate, 0, false, Holds::Nothing, false, W::Wait},
};

class MissionCheck : public BoardFixture, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(MissionCheck, DecidesOnlyWhatTheBoardAllows) {
    const CheckCase& c = GetParam();
    Board& b = Build(c.gap ? kGap : kStill, 6, [&](LevelLoader& model) {
        model.moves = 20;
        AddTarget(model, c.complete ? 0 : 3);
    });
    b.state = c.state;
    b.moveLeft = c.moves;
    Item* piece = Piece(2, 2);
    switch (c.holds) {
        case Holds::Nothing:
            break;
        case Holds::Destroying:
            b.listDestroyingItem.emplace_back(piece);
            break;
        case Holds::Dropping:
            b.DroppingItemList.emplace_back(piece);
            break;
        case Holds::Flying:
            b.SetFlyingItem(1);
            break;
        case Holds::Icon:
            b.listFlyingCollectableItem.emplace_back(GameObject::Create("icon"));
            break;
        case Holds::Rainbow:
            b.inRainbowDestroy = true;
            break;
    }
    EXPECT_EQ(b.HasItemCanFill(), c.gap);
    EXPECT_EQ(b.MissionResult(), c.outcome);
}

INSTANTIATE_TEST_SUITE_P(Table, MissionCheck, ::testing::ValuesIn(kCheckCases));

// An icon whose object has gone no longer holds the check.
TEST_F(BoardFixture, AGoneIconNoLongerHoldsTheCheck) {
    Board& b = Build(kStill, 6, [](LevelLoader& model) { AddTarget(model, 3); });
    b.moveLeft = 0;
    GameObject* icon = GameObject::Create("icon");
    b.listFlyingCollectableItem.emplace_back(icon);
    EXPECT_EQ(b.MissionResult(), Board::MissionOutcome::Wait);
    GameObject::DestroyImmediate(icon);
    EXPECT_EQ(b.MissionResult(), Board::MissionOutcome::Fail);
}

// --- the counters -------------------------------------------------------------------

// Every write of the moves or seconds tells the screen, even one to the same
// value, and none is range-checked.
TEST_F(BoardFixture, TheCountersBroadcastEveryWrite) {
    Board& b = Build(kStill);
    int heard = 0;
    const auto id = MessageCenter::AddListener(MessageEvents::UI_Refresh, [&] { ++heard; });
    b.SetMoveLeft(3);
    b.SetMoveLeft(3);
    b.SetTimeLeft(-4);
    b.SetMoveLeft(500);
    MessageCenter::RemoveListener(MessageEvents::UI_Refresh, id);
    EXPECT_EQ(heard, 4);
    EXPECT_EQ(b.MoveLeft(), 500);
    EXPECT_EQ(b.TimeLeft(), -4);
}

// A board without a play screen still counts its seconds down and fails.
TEST_F(BoardFixture, TheClockRunsWithoutAScreen) {
    Board& b = Build(kStill, 6, [](LevelLoader& model) {
        model.timeMode = true;
        model.timeTotal = 2;
        AddTarget(model, 3);
    });
    Frames(2 * App::kFramesPerSecond + 1);
    EXPECT_EQ(b.timeLeft, 0);
    EXPECT_EQ(b.state, GameState::GameFailed);
    EXPECT_TRUE(b.stopTimer);
}

// --- the clock, on the play screen ----------------------------------------------------

struct TickCase {
    const char* name;
    int seconds;
    bool complete;
    GameState stateBefore;  // set a moment before the last tick
    bool stopped;           // the clock frozen before the last tick
    int secondsAfter;
    GameState stateAfter;
    bool offer;
};

void PrintTo(const TickCase& c, std::ostream* out) {
    *out << c.name;
}

const TickCase kTickCases[] = {
    {"the tick to 0 fails and offers more time", 3, false, GameState::WaitUserSwap, false, 0,
     GameState::GameFailed, true},
    {"with every target met it wins instead", 3, true, GameState::WaitUserSwap, false, 0,
     GameState::BonusTime, false},
    {"a level already won keeps its result", 3, false, GameState::GameWin, false, 0,
     GameState::GameWin, false},
    {"a level already failed gets no second offer", 3, false, GameState::GameFailed, false, 0,
     GameState::GameFailed, false},
    {"a frozen clock does nothing", 3, false, GameState::WaitUserSwap, true, 1,
     GameState::WaitUserSwap, false},
};

class ClockTicks : public PlayFixture, public ::testing::WithParamInterface<TickCase> {};

TEST_P(ClockTicks, TheSecondsRunDownOnceASecond) {
    const TickCase& c = GetParam();
    Board& b = Play(kStill, 6, [&](LevelLoader& model) {
        model.moves = 20;
        model.timeMode = true;
        model.timeTotal = c.seconds;
        AddTarget(model, 3);
    });
    const Text* label = b.topUI->textTime.get();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), std::to_string(c.seconds));
    // One tick a second, the first a second after the start; each shows on the bar.
    for (int tick = 1; tick < c.seconds; ++tick) {
        Frames(App::kFramesPerSecond - 2);
        EXPECT_EQ(b.timeLeft, c.seconds - tick + 1) << "just before tick " << tick;
        Frames(2);
        EXPECT_EQ(b.timeLeft, c.seconds - tick) << "tick " << tick;
        EXPECT_EQ(label->text(), std::to_string(c.seconds - tick));
    }
    // A moment before the last tick (the level's start pass has ended by then).
    Frames(App::kFramesPerSecond - 2);
    b.state = c.stateBefore;
    b.stopTimer = c.stopped;
    if (c.complete) level().gameTargetData.front()->amount = 0;
    // The periodic check waits past the last tick, so the tick decides.
    b.checkMissionResultTimer = 0;
    Frames(2);
    EXPECT_EQ(b.timeLeft, c.secondsAfter);
    EXPECT_EQ(b.state, c.stateAfter);
    // The tick that decides the level freezes the clock; a level already
    // decided leaves that to its own sequence.
    if (c.stateBefore == GameState::WaitUserSwap && !c.stopped) {
        EXPECT_TRUE(b.stopTimer);
    }
    // The offer's report opens it after its own delay.
    Frames(3 * App::kFramesPerSecond);
    ASSERT_NE(b.outofmoveUI.get(), nullptr);
    EXPECT_EQ(b.outofmoveUI->gameObject().activeSelf(), c.offer);
    // Later ticks change nothing.
    const int seconds = b.timeLeft;
    Frames(2 * App::kFramesPerSecond);
    EXPECT_EQ(b.timeLeft, seconds);
}

INSTANTIATE_TEST_SUITE_P(Table, ClockTicks, ::testing::ValuesIn(kTickCases));

// --- the check on its own clock --------------------------------------------------------

struct EndCase {
    const char* name;
    bool timed;
    bool complete;
    GameState after;
};

void PrintTo(const EndCase& c, std::ostream* out) {
    *out << c.name;
}

const EndCase kEndCases[] = {
    {"moves spent, target open: failed", false, false, GameState::GameFailed},
    {"moves spent, complete: won", false, true, GameState::BonusTime},
    {"a timed level's moves spent before its time: failed", true, false, GameState::GameFailed},
};

class PeriodicCheck : public PlayFixture, public ::testing::WithParamInterface<EndCase> {};

// The check runs every two seconds of the frame clock and starts the
// sequence once; a still board with its moves spent ends at the next check.
TEST_P(PeriodicCheck, EndsASettledLevelAtTheNextCheck) {
    const EndCase& c = GetParam();
    Board& b = Play(kStill, 6, [&](LevelLoader& model) {
        model.moves = 20;
        model.timeMode = c.timed;
        model.timeTotal = 600;
        AddTarget(model, c.complete ? 0 : 3);
    });
    if (c.complete) {
        // A level complete from the start ends at its first check, moves left or not.
        const int frames = FramesUntil([&] { return b.state != GameState::WaitUserSwap; });
        EXPECT_NEAR(frames, 2 * App::kFramesPerSecond, 2);
        EXPECT_EQ(b.state, c.after);
        return;
    }
    Frames(3 * App::kFramesPerSecond);
    EXPECT_EQ(b.state, GameState::WaitUserSwap);
    b.SetMoveLeft(0);
    b.checkMissionResultTimer = 0;
    const int frames = FramesUntil([&] { return b.state != GameState::WaitUserSwap; });
    EXPECT_NEAR(frames, 2 * App::kFramesPerSecond, 2);
    EXPECT_EQ(b.state, c.after);
    EXPECT_TRUE(b.stopTimer);
    Frames(3 * App::kFramesPerSecond);
    EXPECT_TRUE(b.outofmoveUI->gameObject().activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Table, PeriodicCheck, ::testing::ValuesIn(kEndCases));

}  // namespace
}  // namespace crumble::test
