#include <memory>
#include <string>
#include <vector>

#include "ingame/ScreenFixture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "ui/ingame/UIPause.h"
#include "ui/ingame/UITop.h"

namespace crumble::test {
namespace {

class TopBar : public ScreenFixture {
protected:
    Board& Open(bool timed) { return OpenStill(timed); }
    UITop& bar() { return *board().topUI; }
    static std::string Shown(const Ref<Text>& label) { return label ? label->text() : "(none)"; }
};

// A timed level shows only its seconds, a moves level only its moves, each
// with the level file's value at the first frame; the level number sits
// between two "~".
struct ModeCase {
    bool timed;
    bool movesShown;
    bool timeShown;
    const char* counter;
};

class TopBarModes : public TopBar, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(TopBarModes, ShowsTheCounterOfTheLevelsMode) {
    const ModeCase& c = GetParam();
    Open(c.timed);
    EXPECT_EQ(bar().goMove->activeSelf(), c.movesShown);
    EXPECT_EQ(bar().goTime->activeSelf(), c.timeShown);
    EXPECT_EQ(Shown(c.timed ? bar().textTime : bar().textMoves), c.counter);
    EXPECT_EQ(Shown(bar().textLevel), "~7~");
}

INSTANTIATE_TEST_SUITE_P(Table, TopBarModes,
                         ::testing::Values(ModeCase{false, true, false, "23"},
                                           ModeCase{true, false, true, "90"}));

// The counter follows every write of the board's moves, the developer key's
// five included.
TEST_F(TopBar, TheMovesLabelFollowsTheBoard) {
    Board& b = Open(false);
    b.SetMoveLeft(12);
    EXPECT_EQ(Shown(bar().textMoves), "12");
    b.moveLeft += 5;  // as the developer key adds, then the bar redraws
    bar().IncreaseMoves(5);
    EXPECT_EQ(Shown(bar().textMoves), "17");
}

// The bonus phase's coins: the counter starts at 20, counts each coin, and
// fades in over a third of a second once shown.
TEST_F(TopBar, TheCoinCounterFadesInAndCounts) {
    Open(false);
    ASSERT_NE(bar().coinCanvasGroup.get(), nullptr);
    EXPECT_EQ(Shown(bar().textCoin), "20");
    Frames(30);
    EXPECT_EQ(bar().coinCanvasGroup->alpha(), 0);
    bar().ShowCoin();
    Frames(10);
    EXPECT_NEAR(bar().coinCanvasGroup->alpha(), 0.5f, 0.06f);
    Frames(12);
    EXPECT_EQ(bar().coinCanvasGroup->alpha(), 1);
    bar().CollectCoin();
    bar().CollectCoin();
    EXPECT_EQ(bar().cointCount, 22);
    EXPECT_EQ(Shown(bar().textCoin), "22");
}

// The coins fly to the counter's icon: a point of the board's world, over the
// bar, above the board.
TEST_F(TopBar, TheCoinsFlyToAPointAboveTheBoard) {
    Board& b = Open(false);
    const Vector3 target = bar().GetCoinUIPosition();
    EXPECT_GT(target.y, b.NodeLocalPosition(0, 0).y + b.nodeSize / 2);
    EXPECT_LT(target.x, 0);  // the counter sits on the left
}

// The pause button opens the pause panel, except in the bonus phase.
TEST_F(TopBar, ThePauseButtonIsIgnoredInBonusTime) {
    Board& b = Open(false);
    ASSERT_NE(b.pauseUI.get(), nullptr);
    b.state = GameState::BonusTime;
    bar().OnQuit();
    EXPECT_FALSE(b.pauseUI->isShow);
    EXPECT_FALSE(b.pauseUI->gameObject().activeSelf());
    b.state = GameState::WaitUserSwap;
    bar().OnQuit();
    EXPECT_TRUE(b.pauseUI->isShow);
    EXPECT_TRUE(b.pauseUI->gameObject().activeSelf());
}

}  // namespace
}  // namespace crumble::test
