#include <gtest/gtest.h>

#include <string>

#include "board/Board.h"
#include "game/ReplayRunner.h"
#include "game/ReplaySession.h"
#include "level/LevelLoader.h"
#include "platform/core/GameObject.h"
#include "services/GameDataManager.h"
#include "support/TempFolder.h"
#include "ui/ingame/UITop.h"
#include "ui/ingame/UIWin.h"

namespace crumble {
namespace {

// A recorded game wins the timed level 9: its target of eighteen pieces is
// met with time left, the bonus phase cashes the seconds, the win panel opens,
// and the result is in the save file when the game is started again.
TEST(WinReplay, ARecordedGameWinsALevelWithATargetAndTheResultIsSaved) {
    const test::TempFolder folder;
    Settings settings = App::HeadlessSettings();
    settings.dev = true;
    settings.level = 9;
    settings.seed = 5;
    settings.replay = std::string(CRUMBLE_REPLAYS) + "/win_level9.jsonl";
    settings.dataDir = (folder.path() / "data").string();
    Result<Replay> replay = ReplayRunner::Load(settings);
    ASSERT_TRUE(replay.ok()) << replay.error();

    int stars = -1;
    int award = 0;
    int coins = 0;
    {
        ReplaySession session(settings);
        ASSERT_TRUE(session.Open().ok());
        const int coinsBefore = GameDataManager::Instance()->CoinCount();
        ASSERT_EQ(session.Play(std::move(replay).value()), 0);
        const Board* board = GameObject::FindObjectOfType<Board>();
        ASSERT_NE(board, nullptr);
        EXPECT_EQ(board->state, GameState::GameWin);
        for (const auto& target : LevelLoader::Instance()->gameTargetData) {
            EXPECT_EQ(target->amount, 0);
        }
        ASSERT_TRUE(board->winUI);
        EXPECT_TRUE(board->winUI->gameObject().activeInHierarchy());
        EXPECT_TRUE(board->winUI->shown());
        ASSERT_TRUE(board->topUI);
        // The bonus phase's coins came on top of the counter's twenty.
        EXPECT_GT(board->topUI->cointCount, UITop::kStartCoins);
        award = board->winUI->award();
        EXPECT_EQ(award, board->topUI->cointCount);
        stars = board->winUI->shownStars();
        EXPECT_EQ(stars, board->star);
        coins = GameDataManager::Instance()->CoinCount();
        EXPECT_EQ(coins, coinsBefore + award);
    }

    // The next start reads the save file the win wrote.
    Settings again = App::HeadlessSettings();
    again.dataDir = settings.dataDir;
    const App app(again);
    auto setup = GameDataManager::SetupFrom(again);
    ASSERT_TRUE(setup.ok());
    const GameData saved = GameObject::Create("GameDataManager")
                               ->AddComponent<GameDataManager>(std::move(setup).value())
                               ->gameData;
    ASSERT_TRUE(saved.levelStarList.has_value());
    ASSERT_GE(saved.levelStarList->size(), 9u);
    EXPECT_EQ(saved.levelStarList->at(8), stars);
    EXPECT_EQ(saved.coinCount, coins);
}

}  // namespace
}  // namespace crumble
