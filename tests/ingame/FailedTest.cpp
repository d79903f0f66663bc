#include <string>
#include <vector>

#include "ingame/OutOfMoveFixture.h"
#include "ui/framework/UIManager.h"
#include "ui/menus/LoadingManager.h"
#include "ui/menus/MenuScenes.h"

namespace crumble::test {
namespace {

class FailedTest : public OutOfMoveFixture {
protected:
    // A shipped level, failed on moves and its offer declined.
    void Declined(int level = 2) {
        PlayLevel(level);
        FailOnMoves();
        Decline();
    }
};

// The fail panel costs one life however often it is asked to open.
TEST_F(FailedTest, OpeningCostsOneLife) {
    PlayOpen();
    failed().Show();
    failed().Show();
    Frames(2);
    EXPECT_TRUE(FailShown());
    EXPECT_EQ(data().LifeAmount(), GameDataManager::MaxLife - 1);
}

// Replay reloads the level's model and opens the level-info panel, once; the
// board behind stays frozen (no input, no turn step, no clock).
TEST_F(FailedTest, ReplayReloadsTheLevelAndOpensItsInfoPanelOnce) {
    Declined();
    const int moves = level().moves;
    level().moves = 1;
    failed().OnBtnReplay();
    EXPECT_EQ(level().moves, moves);
    GameObject* info = UIManager::Instance()->GetPanel(UIType::LevelInfo);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(board().state, GameState::GameFailed);
    EXPECT_TRUE(board().stopTimer);
    EXPECT_TRUE(board().swapLock);
    failed().OnBtnReplay();
    failed().OnBtnQuit();
    EXPECT_EQ(UIManager::Instance()->GetPanel(UIType::LevelInfo), info);
    EXPECT_FALSE(LoadingManager::Instance().pending());
    EXPECT_EQ(data().LifeAmount(), GameDataManager::MaxLife - 1);
}

// Quit goes to the level map through the loading overlay, once.
TEST_F(FailedTest, QuitGoesToTheLevelMapOnce) {
    MenuScenes::Register();
    Declined();
    failed().OnBtnQuit();
    EXPECT_TRUE(LoadingManager::Instance().pending());
    failed().OnBtnQuit();
    failed().OnBtnReplay();
    EXPECT_EQ(UIManager::Instance()->GetPanel(UIType::LevelInfo), nullptr);
    EXPECT_EQ(log.Warnings({"scene loader"}), 0) << log.All();
    EXPECT_EQ(log.Count(Log::Level::Info, {"LoadScene"}), 1);
    EXPECT_TRUE(board().swapLock);
    EXPECT_TRUE(board().stopTimer);
    Frames(60);
    EXPECT_EQ(App::Current().scenes().activeSceneName(), "LevelSelect");
}

}  // namespace
}  // namespace crumble::test
