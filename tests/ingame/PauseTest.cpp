#include <memory>
#include <string>
#include <vector>

#include "ingame/ScreenFixture.h"
#include "platform/ui/Button.h"
#include "services/AudioManager.h"
#include "services/GameDataManager.h"
#include "services/InitScript.h"
#include "services/UIType.h"
#include "ui/framework/EXButton.h"
#include "ui/framework/UIManager.h"
#include "ui/ingame/UIPause.h"
#include "ui/menus/LoadingManager.h"

namespace crumble::test {
namespace {

class Pause : public ScreenFixture {
protected:
    Board& Open(bool timed = false) {
        Board& b = OpenStill(timed, 3);
        Frames(10);
        return b;
    }
    UIPause& panel() { return *board().pauseUI; }
    GameDataManager& data() { return *GameDataManager::Instance(); }
    void ShowPanel() {
        panel().Show();
        Frames(45);
    }
};

// --- who may leave ----------------------------------------------------------------------

struct ClickCase {
    const char* name;
    GameState state;
    bool allTargetsMet;
    bool canClick;
};

void PrintTo(const ClickCase& c, std::ostream* out) {
    *out << c.name;
}

const ClickCase kClickCases[] = {
    {"playing", GameState::WaitUserSwap, false, true},
    {"reshuffling", GameState::NoMatchesRegenerate, false, true},
    {"every target met", GameState::WaitUserSwap, true, false},
    {"bonus time", GameState::BonusTime, false, false},
    {"failed", GameState::GameFailed, false, false},
    {"won", GameState::GameWin, false, false},
};

class PauseLeave : public Pause, public ::testing::WithParamInterface<ClickCase> {
protected:
    // Five lives, the panel open, and the level in the case's phase.
    const ClickCase& Arrange() {
        const ClickCase& c = GetParam();
        Board& b = Open();
        data().SetLifeAmount(5);
        ShowPanel();
        b.state = c.state;
        if (c.allTargetsMet) level().gameTargetData.front()->amount = 0;
        return c;
    }
};

// Home and retry cost a life and leave only a level still being played; a
// decided one cannot be left through the panel and no life is spent.
TEST_P(PauseLeave, HomeLeavesOnlyAnUndecidedLevel) {
    const ClickCase& c = Arrange();
    EXPECT_EQ(panel().CanClick(), c.canClick);
    panel().OnBtnHome();
    EXPECT_EQ(data().LifeAmount(), c.canClick ? 4 : 5);
    EXPECT_EQ(LoadingManager::Instance().pending(), c.canClick);
    EXPECT_EQ(panel().btnQuit->interactable(), !c.canClick);
    EXPECT_EQ(panel().btnReplay->interactable(), !c.canClick);
}

TEST_P(PauseLeave, RetryLeavesOnlyAnUndecidedLevel) {
    const ClickCase& c = Arrange();
    panel().OnBtnReplay();
    EXPECT_EQ(data().LifeAmount(), c.canClick ? 4 : 5);
    const UIManager* panels = UIManager::Instance();
    EXPECT_EQ(panels->GetPanel(UIType::LevelInfo) != nullptr, c.canClick);
}

INSTANTIATE_TEST_SUITE_P(Table, PauseLeave, ::testing::ValuesIn(kClickCases));

// Leaving freezes the board at once: no input, no turn steps, no check, no
// seconds, whatever the map or the level-info panel does meanwhile.
TEST_F(Pause, LeavingFreezesTheBoard) {
    Board& b = Open(true);
    ShowPanel();
    panel().OnBtnHome();
    EXPECT_FALSE(b.enabled());
    EXPECT_TRUE(b.stopTimer);
    EXPECT_TRUE(b.swapLock);
    const int seconds = b.timeLeft;
    b.SetMoveLeft(0);  // would fail at the next check if the board still ran
    Frames(3 * App::kFramesPerSecond);
    EXPECT_EQ(b.timeLeft, seconds);
    EXPECT_EQ(b.state, GameState::WaitUserSwap);
}

// Retry reloads the same level's model, shows the level-info panel over the
// play screen, and closes the pause panel.
TEST_F(Pause, RetryReloadsTheSameLevel) {
    Board& b = Open();
    ShowPanel();
    level().level = 1;  // the model comes back from the shipped first level's file
    level().moves = 999;
    panel().OnBtnReplay();
    EXPECT_FALSE(b.enabled());
    EXPECT_EQ(level().level, 1);
    EXPECT_NE(level().moves, 999);
    EXPECT_NE(UIManager::Instance()->GetPanel(UIType::LevelInfo), nullptr);
    EXPECT_FALSE(panel().isShow);
    Frames(45);
    EXPECT_FALSE(panel().gameObject().activeSelf());
}

// With unlimited lives, leaving spends none.
TEST_F(Pause, UnlimitedLivesAreNotSpent) {
    Open();
    InitScript::SetInfiniteLifeTime(1);
    data().SetLifeAmount(3);
    ShowPanel();
    panel().OnBtnHome();
    EXPECT_EQ(data().LifeAmount(), 3);
}

// --- opening and closing ---------------------------------------------------------------------

// The panel slides in from its start point and rests at its end point; a
// close slides it back and hides it.
TEST_F(Pause, SlidesInAndOut) {
    Open();
    EXPECT_FALSE(panel().gameObject().activeSelf());
    panel().Show();
    EXPECT_TRUE(panel().isShow);
    Transform& dialog = panel().contentGo->transform();
    EXPECT_NEAR(dialog.localPosition().y, panel().startPosTrans->localPosition().y, 1);
    Frames(45);
    EXPECT_NEAR(dialog.localPosition().y, panel().endPosTrans->localPosition().y, 1);
    panel().OnClose();
    EXPECT_FALSE(panel().isShow);
    Frames(45);
    EXPECT_FALSE(panel().gameObject().activeSelf());
    EXPECT_NEAR(dialog.localPosition().y, panel().startPosTrans->localPosition().y, 1);
}

// Opening again while the panel slides out catches it: it stays open.
TEST_F(Pause, ReopeningDuringTheCloseKeepsItOpen) {
    Open();
    ShowPanel();
    panel().OnClose();
    Frames(10);
    panel().Show();
    Frames(60);
    EXPECT_TRUE(panel().isShow);
    EXPECT_TRUE(panel().gameObject().activeSelf());
    EXPECT_NEAR(panel().contentGo->transform().localPosition().y,
                panel().endPosTrans->localPosition().y, 1);
}

// The panel stops nothing: a timed level's seconds run on while it is open.
TEST_F(Pause, TheSecondsRunOnWhileItIsOpen) {
    Board& b = Open(true);
    const int before = b.timeLeft;
    ShowPanel();
    Frames(3 * App::kFramesPerSecond);
    EXPECT_LT(b.timeLeft, before - 2);
}

// --- the switches ----------------------------------------------------------------------

// Each switch turns its sound on when off and off when on; the panel shows
// the off picture for what is off when it wakes.
TEST_F(Pause, TheSwitchesFlipMusicAndSound) {
    AudioManager& audio = *AudioManager::Instance();
    audio.BGMTurnOff();
    Open();
    ShowPanel();
    EXPECT_TRUE(panel().btnMusicOn->buttonOff);
    EXPECT_FALSE(panel().btnSoundOn->buttonOff);
    panel().OnBtnMusic();
    EXPECT_FALSE(audio.BgmOff());
    panel().OnBtnMusic();
    EXPECT_TRUE(audio.BgmOff());
    panel().OnBtnSound();
    EXPECT_TRUE(audio.SoundOff());
    panel().OnBtnSound();
    EXPECT_FALSE(audio.SoundOff());
}

}  // namespace
}  // namespace crumble::test
