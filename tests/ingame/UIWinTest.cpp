#include <gtest/gtest.h>

#include "ingame/WinFixture.h"
#include "platform/anim/Animator.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "services/AndroidSDKManager.h"
#include "ui/framework/FloatCoin.h"
#include "ui/ingame/UICheat.h"
#include "ui/ingame/UITop.h"
#include "ui/menus/MenuScenes.h"

namespace crumble::test {
namespace {

const std::vector<std::string> kBoard = {"1 2 3", "2 3 1", "3 1 2"};

class UIWinTest : public WinFixture {
protected:
    int StarsShown() {
        int shown = 0;
        for (const Ref<Image>& picture : win()->stars)
            if (picture && picture->gameObject().activeSelf()) ++shown;
        return shown;
    }
    bool Shown(const Ref<Button>& button) { return button && button->gameObject().activeSelf(); }
    std::string_view GiftState() {
        auto* animator = win()->goGiftbox ? win()->goGiftbox->GetComponent<Animator>() : nullptr;
        return animator ? animator->GetCurrentStateName() : std::string_view{};
    }
};

// The panel waits hidden on the play screen with every part it drives.
TEST_F(UIWinTest, WaitsHiddenWithItsParts) {
    Play(kBoard);
    ASSERT_NE(win(), nullptr);
    EXPECT_FALSE(WinShowing());
    win()->Show();
    for (const Ref<Image>& picture : win()->stars) EXPECT_TRUE(picture);
    EXPECT_TRUE(win()->goGiftbox);
    EXPECT_TRUE(win()->floatCoin);
    EXPECT_TRUE(win()->btnQuit);
    EXPECT_TRUE(win()->btnWatchVideo);
    EXPECT_TRUE(win()->m_Animator);
    EXPECT_EQ(log.ErrorCount(), 0) << log.All();
}

class UIWinReveal : public UIWinTest, public ::testing::WithParamInterface<int> {};

// The stars come one by one 0.3 s apart once the show animation has ended,
// the gift box opens 0.3 s after the last (or at once with none), and the
// buttons show 0.3 s after that: the player cannot leave before the award.
TEST_P(UIWinReveal, StarsThenGiftThenButtons) {
    const int stars = GetParam();
    Board& board = Play(kBoard);
    board.star = stars;
    win()->Show();
    const int untilFirst = FramesUntil([&] { return StarsShown() >= 1 || GiftState() == "open"; });
    ASSERT_NE(untilFirst, -1);
    // the panel's show animation plays first
    EXPECT_GE(untilFirst, FramesOf(0.5));
    EXPECT_FALSE(Shown(win()->btnQuit));
    const int untilAll = FramesUntil([&] { return StarsShown() == stars; });
    EXPECT_NEAR(untilAll, FramesOf(0.3 * std::max(stars - 1, 0)), 1);
    const int untilGift = FramesUntil([&] { return GiftState() == "open"; });
    EXPECT_NEAR(untilGift, stars == 0 ? 0 : FramesOf(0.3), 1);
    EXPECT_FALSE(Shown(win()->btnQuit));
    const int untilButtons = FramesUntil([&] { return Shown(win()->btnQuit); });
    EXPECT_NEAR(untilButtons, FramesOf(0.3), 1);
    EXPECT_EQ(StarsShown(), stars);
    Seconds(1);
    EXPECT_EQ(GiftState(), "open_idle");
    EXPECT_EQ(StarsShown(), stars);
}

INSTANTIATE_TEST_SUITE_P(Stars, UIWinReveal, ::testing::Values(0, 1, 2, 3));

struct Progress {
    const char* name;
    int level;
    int progress;
    int after;
};

class UIWinProgress : public UIWinTest, public ::testing::WithParamInterface<Progress> {};

// A win on the player's newest level unlocks the next; an older one does not.
TEST_P(UIWinProgress, TheNewestLevelUnlocksTheNext) {
    const Progress row = GetParam();
    Play(kBoard);
    level().level = row.level;
    player().SetLevelProgress(row.progress);
    win()->Show();
    EXPECT_EQ(player().LevelProgress(), row.after);
    EXPECT_EQ(SavedRecord().levelProgress, row.after);
}

INSTANTIATE_TEST_SUITE_P(Levels, UIWinProgress,
                         ::testing::Values(Progress{"the_newest_level", 4, 4, 5},
                                           Progress{"an_older_level", 2, 4, 4}),
                         [](const auto& test) { return std::string(test.param.name); });

// The result is committed once, and the stars revealed are the ones saved:
// the score bar moving on afterwards changes neither.
TEST_F(UIWinTest, OpensOnceAndRevealsTheStarsItSaved) {
    Board& board = Play(kBoard);
    level().level = 1;
    player().SetLevelProgress(1);
    board.star = 2;
    win()->Show();
    board.star = 3;
    win()->Show();
    EXPECT_EQ(player().LevelProgress(), 2);
    EXPECT_EQ(player().LevelStarList()->at(0), 2);
    Seconds(3);
    EXPECT_EQ(win()->shownStars(), 2);
    EXPECT_EQ(StarsShown(), 2);
}

// Quit acts once: back to the map, which then offers the next level.
TEST_F(UIWinTest, QuitGoesBackToTheMapOnce) {
    MenuScenes::Register();
    Play(kBoard);
    level().level = 1;
    player().SetLevelProgress(1);
    win()->Show();
    ASSERT_NE(FramesUntil([&] { return Shown(win()->btnQuit); }), -1);
    win()->btnQuit->onClick().Invoke();
    win()->btnQuit->onClick().Invoke();
    ASSERT_NE(FramesUntil([] { return SceneManager::ActiveSceneName() == "LevelSelect"; }), -1);
    Frames(2);
    EXPECT_EQ(level().level, 2);
}

// Without a video to offer the video button never shows and the quit button
// takes its place.
TEST_F(UIWinTest, WithoutAVideoTheQuitButtonTakesItsPlace) {
    Play(kBoard);
    // Every view of the day spent: the win placement's quota forbids another.
    for (int view = 0; view < 100 && player().ShowVideo(VideoADPosition::GameWin); ++view) {
    }
    ASSERT_FALSE(player().CanShowVideo(VideoADPosition::GameWin));
    win()->Show();
    EXPECT_TRUE(win()->noAd);
    ASSERT_NE(FramesUntil([&] { return Shown(win()->btnQuit); }), -1);
    EXPECT_FALSE(Shown(win()->btnWatchVideo));
    EXPECT_FALSE(win()->btnWatchVideo->interactable());
    const Vector3 at = win()->transNoAdPos->position();
    EXPECT_NEAR(win()->btnQuit->transform().position().x, at.x, 1e-3);
}

struct Completion {
    const char* name;
    int tag;  // the requester the completion is for
    int completions;
    int granted;  // coins beyond the award
};

class UIWinVideo : public UIWinTest, public ::testing::WithParamInterface<Completion> {};

// The video doubles the award once, and only for the win panel's request; the
// top bar's label shows the doubled award.
TEST_P(UIWinVideo, DoublesTheAwardOnce) {
    const Completion row = GetParam();
    Play(kBoard);
    UITop& top = TopBar();
    const int before = player().CoinCount();
    win()->Show();
    ASSERT_NE(FramesUntil([&] { return Shown(win()->btnWatchVideo); }), -1);
    EXPECT_EQ(player().CoinCount(), before + UITop::kStartCoins);
    AndroidSDKManager::Instance()->indexads = row.tag;
    for (int completion = 0; completion < row.completions; ++completion) win()->OnVideoCompleted();
    Seconds(3);
    EXPECT_EQ(player().CoinCount(), before + UITop::kStartCoins + row.granted);
    EXPECT_EQ(win()->watchedVideo, row.granted > 0);
    if (row.granted > 0) {
        EXPECT_EQ(top.textCoin->text(), std::to_string(2 * UITop::kStartCoins));
        EXPECT_EQ(win()->floatCoin->GetCurrentNumber(), 2 * UITop::kStartCoins);
        EXPECT_FALSE(win()->btnWatchVideo->interactable());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Completions, UIWinVideo,
    ::testing::Values(Completion{"one", UIWin::kVideoTag, 1, UITop::kStartCoins},
                      Completion{"a_second_adds_nothing", UIWin::kVideoTag, 2, UITop::kStartCoins},
                      Completion{"another_requester", 6, 1, 0}),
    [](const auto& test) { return std::string(test.param.name); });

// The video button asks for the win panel's video; its completion doubles.
TEST_F(UIWinTest, TheVideoButtonRequestsAndTheCompletionDoubles) {
    Play(kBoard);
    TopBar();
    const int before = player().CoinCount();
    win()->Show();
    ASSERT_NE(FramesUntil([&] { return Shown(win()->btnWatchVideo); }), -1);
    win()->btnWatchVideo->onClick().Invoke();
    EXPECT_EQ(AndroidSDKManager::Instance()->indexads, UIWin::kVideoTag);
    ASSERT_NE(FramesUntil([&] { return win()->watchedVideo; }, FramesOf(10)), -1);
    EXPECT_EQ(player().CoinCount(), before + 2 * UITop::kStartCoins);
}

class UICheatTest : public UIWinTest, public ::testing::WithParamInterface<bool> {};

// The developer panel is there only with the developer switch; its button
// wins at once with three stars, whatever the score.
TEST_P(UICheatTest, ThePassButtonWinsOnlyWithTheSwitch) {
    const bool on = GetParam();
    player().useCheatUI = on;
    Board& board = Play(kBoard);
    auto* cheat = GameObject::FindObjectOfType<UICheat>(true);
    ASSERT_NE(cheat, nullptr);
    EXPECT_EQ(cheat->gameObject().activeInHierarchy(), on);
    EXPECT_EQ(cheat->useCheat, on);
    ASSERT_TRUE(cheat->btnPassGame);
    cheat->btnPassGame->onClick().Invoke();
    EXPECT_EQ(WinShowing(), on);
    EXPECT_EQ(board.state == GameState::GameWin, on);
    if (on) {
        EXPECT_EQ(board.star, 3);
        EXPECT_EQ(player().LevelStarList()->at(0), 3);
    }
}

INSTANTIATE_TEST_SUITE_P(Switch, UICheatTest, ::testing::Bool());

}  // namespace
}  // namespace crumble::test
