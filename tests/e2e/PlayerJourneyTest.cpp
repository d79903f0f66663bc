#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "board/Board.h"
#include "e2e/Journey.h"
#include "game/CoreServices.h"
#include "game/PlayScene.h"
#include "level/LevelLoader.h"
#include "platform/app/App.h"
#include "platform/core/GameObject.h"
#include "platform/sys/DateTime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "services/GameDataManager.h"
#include "services/InitScript.h"
#include "support/TempFolder.h"
#include "ui/framework/BaseUIPanel.h"
#include "ui/framework/UIManager.h"
#include "ui/ingame/UIWin.h"
#include "ui/menus/LevelSelectSceneController.h"
#include "ui/menus/MenuScenes.h"
#include "ui/menus/UILevelInfo.h"
#include "ui/menus/UILevelItem3.h"

namespace crumble::test {
namespace {

constexpr int kSecond = App::kFramesPerSecond;
constexpr std::uint64_t kPickerSeed = 1;

// The program as its start makes it on a fresh data folder: the services of
// the start screen for the whole run, the menu and play scenes, and the start
// screen loading.
class Program {
public:
    explicit Program(const Settings& settings) : app_(settings), services_(settings) {
        app_.SetWaitForLoadsEachFrame(true);
        MenuScenes::Register();
        PlayScene::Register();
        if (!settings.showPanel.empty())
            LevelSelectSceneController::ShowOnArrival(settings.showPanel);
        app_.scenes().RequestLoad(std::string(MenuScenes::kSplash));
    }

    App& app() { return app_; }

private:
    App app_;
    const CoreServices services_;
};

bool SceneIs(App& app, std::string_view name) {
    return app.scenes().activeSceneName() == name;
}

// The map's button for a level, once the road has it.
UILevelItem3* LevelButton(int level) {
    for (UILevelItem3* item : GameObject::FindObjectsOfType<UILevelItem3>()) {
        if (item->level == level) return item;
    }
    return nullptr;
}

Journey::FindButton LevelButtonToPress(int level) {
    return [level] {
        UILevelItem3* item = LevelButton(level);
        return item ? item->GetComponent<Button>() : nullptr;
    };
}

template <class Panel>
Panel* OpenPanel(UIType type) {
    UIManager* panels = UIManager::Instance();
    GameObject* panel = panels ? panels->GetPanel(type) : nullptr;
    return panel ? panel->GetComponent<Panel>() : nullptr;
}

Button* CloseButtonOf(UIType type) {
    auto* panel = OpenPanel<BaseUIPanel>(type);
    return panel ? panel->btnClose.get() : nullptr;
}

Button* PlayButton() {
    auto* info = OpenPanel<UILevelInfo>(UIType::LevelInfo);
    return info ? info->btnPlay.get() : nullptr;
}

// A new player's first session: from the start screen to the map, into level 1
// through its info panel, the lesson and a win by the autoplayer's moves, and
// back to the map with level 2 open; the save file keeps it for the next start.
TEST(PlayerJourney, FromTheStartScreenThroughAWonFirstLevelBackToTheMap) {
    const TempFolder folder;
    Settings settings = App::HeadlessSettings();
    settings.dataDir = (folder.path() / "data").string();
    int stars = -1;
    {
        Program program(settings);
        App& app = program.app();
        Journey player(app);

        ASSERT_TRUE(player.RunUntil(
            "the start screen opens the map",
            [&] { return SceneIs(app, MenuScenes::kLevelSelect) && LevelButton(1); },
            20 * kSecond));
        // The first visit of the day opens the login calendar over the map.
        ASSERT_TRUE(player.Press(
            "close the daily reward", [] { return CloseButtonOf(UIType::DailyReward); },
            [] { return !OpenPanel<BaseUIPanel>(UIType::DailyReward); }, 5 * kSecond));
        ASSERT_FALSE(LevelButton(1)->isLock);
        ASSERT_TRUE(LevelButton(2)->isLock);

        ASSERT_TRUE(player.Press(
            "press level 1 on the map", LevelButtonToPress(1),
            [] { return PlayButton() && LevelLoader::Instance()->level == 1; }, 5 * kSecond));
        Ref<Board> board;
        ASSERT_TRUE(player.Press(
            "press Play", PlayButton,
            [&] {
                if (!SceneIs(app, PlayScene::kName)) return false;
                board = GameObject::FindObjectOfType<Board>();
                return static_cast<bool>(board);
            },
            10 * kSecond));
        ASSERT_EQ(LevelLoader::Instance()->level, 1);

        // Level 1 teaches the swap: only the lesson's two cells take a move,
        // and making it closes the lesson.
        const LevelLoader& level = *LevelLoader::Instance();
        if (level.hasHelp && level.helpMagic.empty()) {
            ASSERT_EQ(level.helpPointsList.size(), 2u);
            ASSERT_TRUE(player.RunUntil(
                "the lesson shows", [&] { return board->inNewbieHelp; }, 10 * kSecond));
            AutoMove lesson;
            lesson.i = static_cast<int>(level.helpPointsList[0].x);
            lesson.j = static_cast<int>(level.helpPointsList[0].y);
            lesson.di = static_cast<int>(level.helpPointsList[1].x) - lesson.i;
            lesson.dj = static_cast<int>(level.helpPointsList[1].y) - lesson.j;
            ASSERT_TRUE(player.Move("the lesson's swap", board, lesson));
            ASSERT_FALSE(board->inNewbieHelp);
        }
        ASSERT_TRUE(player.WinLevel(board, kPickerSeed, 10 * 60 * kSecond));

        const auto winButton = [&]() -> Button* {
            return board && board->winUI ? board->winUI->btnQuit.get() : nullptr;
        };
        ASSERT_TRUE(player.RunUntil(
            "the win panel opens", [&] { return board && board->winUI && board->winUI->shown(); },
            60 * kSecond));
        stars = board->winUI->shownStars();
        EXPECT_GE(stars, 1);
        ASSERT_TRUE(player.Press(
            "press the win panel's next button", winButton,
            [&] { return SceneIs(app, MenuScenes::kLevelSelect) && LevelButton(2); },
            60 * kSecond));

        // Back on the map: level 2 is open and its info offered, level 1 shows its stars.
        EXPECT_FALSE(LevelButton(2)->isLock);
        EXPECT_TRUE(LevelButton(2)->imageLevelOpen->gameObject().activeSelf());
        EXPECT_TRUE(LevelButton(3)->isLock);
        EXPECT_EQ(LevelButton(1)->star, stars);
        EXPECT_TRUE(player.RunUntil(
            "the map offers level 2",
            [] { return PlayButton() && LevelLoader::Instance()->level == 2; }, 5 * kSecond));
    }

    // The next start reads the save file the session wrote.
    Settings again = App::HeadlessSettings();
    again.dataDir = settings.dataDir;
    const App app(again);
    auto setup = GameDataManager::SetupFrom(again);
    ASSERT_TRUE(setup.ok()) << setup.error();
    const GameData saved = GameObject::Create("GameDataManager")
                               ->AddComponent<GameDataManager>(std::move(setup).value())
                               ->gameData;
    EXPECT_EQ(saved.levelProgress, 2);
    ASSERT_TRUE(saved.levelStarList.has_value());
    ASSERT_GE(saved.levelStarList->size(), 1u);
    EXPECT_EQ(saved.levelStarList->at(0), stars);
}

// The developer switch shows the map with the one panel it names on top,
// opened as the panel's own button on the map opens it: the calendar of the
// day's first visit is collected first, unless it is the one asked for.
TEST(PlayerJourney, TheDeveloperSwitchShowsTheNamedPanelOnTheMap) {
    struct Case {
        const char* name;
        UIType panel;  // None: the map alone
    };
    for (const Case c : {Case{"level-info", UIType::LevelInfo}, Case{"store", UIType::Store},
                         Case{"rank", UIType::Rank}, Case{"daily-reward", UIType::DailyReward},
                         Case{"map", UIType::None}}) {
        SCOPED_TRACE(c.name);
        const TempFolder folder;
        Settings settings = App::HeadlessSettings();
        settings.dataDir = (folder.path() / "data").string();
        settings.dev = true;
        settings.showPanel = c.name;
        Program program(settings);
        Journey player(program.app());
        // The map's own step has run once the day's visit is marked.
        ASSERT_TRUE(player.RunUntil(
            "the map shows",
            [&] {
                return SceneIs(program.app(), MenuScenes::kLevelSelect) && LevelButton(1) &&
                       InitScript::IsLaunchGameSomeday(DateTime::Now());
            },
            20 * kSecond));
        for (const UIType kind :
             {UIType::LevelInfo, UIType::Store, UIType::Rank, UIType::DailyReward}) {
            EXPECT_EQ(OpenPanel<BaseUIPanel>(kind) != nullptr, kind == c.panel)
                << static_cast<int>(kind);
        }
        // The level info is the player's level's.
        if (c.panel == UIType::LevelInfo) {
            EXPECT_EQ(LevelLoader::Instance()->level, 1);
        }
    }
}

}  // namespace
}  // namespace crumble::test
