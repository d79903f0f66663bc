/*
 * Runs the steps due when the level map opens, in a fixed order: the daily check, the move to the
 * next level after a win, then a panel requested in advance. The win flag is set from outside by
 * UIWin, and the requested panel waits in a static string set by ShowOnArrival. Each request is
 * cleared as it is used, so it acts on one arrival. Panels open through UIManager or through the
 * map's own tabs and items.
 */
#include "ui/menus/LevelSelectSceneController.h"

#include <algorithm>

#include "level/LevelLoader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/sys/DateTime.h"
#include "services/AndroidSDKManager.h"
#include "services/GameDataManager.h"
#include "services/InitScript.h"
#include "services/UIType.h"
#include "ui/framework/UIManager.h"
#include "ui/menus/ShopTab.h"
#include "ui/menus/UIBottomLevelSelect.h"
#include "ui/menus/UIDailyReward.h"
#include "ui/menus/UILevelItem3.h"

namespace crumble {

// Static because the request can be made before the map scene, and with it this object, exists.
std::string LevelSelectSceneController::arrivalPanel_;

void LevelSelectSceneController::Start() {
    DayStep();
    if (win) {
        win = false;
        NextLevelStep();
    }
    ArrivalPanelStep();
}

void LevelSelectSceneController::ShowOnArrival(std::string_view panel) {
    arrivalPanel_ = panel;
}

// After the day's own panel: the panel asked for is the only one shown, so the
// calendar of a first visit is collected first, as its button collects it.
void LevelSelectSceneController::ArrivalPanelStep() {
    if (arrivalPanel_.empty()) return;
    // Taken and cleared before anything opens, so the next arrival does not show it again. The
    // explicit clear is needed because a moved-from string has no guaranteed content.
    const std::string panel = std::move(arrivalPanel_);
    arrivalPanel_.clear();
    // Skipped when the calendar itself is requested, since collecting would close the very panel
    // asked for.
    if (panel != "daily-reward") CollectDailyReward();
    if (!ShowNamedPanel(panel)) Log::Error("level map: no panel named ", Log::Quote(panel));
}

void LevelSelectSceneController::CollectDailyReward() {
    const UIManager* panels = UIManager::Instance();
    GameObject* open = panels ? panels->GetPanel(UIType::DailyReward) : nullptr;
    // Does nothing when the calendar is not open, which is the usual case on a later visit the
    // same day.
    if (auto* calendar = open ? open->GetComponent<UIDailyReward>() : nullptr) calendar->OnClose();
}

bool LevelSelectSceneController::ShowNamedPanel(std::string_view panel) {
    UIManager* panels = UIManager::Instance();
    if (panel == "level-info") {
        const GameDataManager* data = GameDataManager::Instance();
        // Opens the player's newest level, or level 1 when there is no saved data to ask.
        UILevelItem3::OpenLevelInfo(data ? data->LevelProgress() : 1);
    } else if (panel == "store") {
        OpenShopFromMap();
    } else if (panel == "rank") {
        // The leaderboard tab, as the shop's: its map tab closes it again.
        if (auto* tabs = GameObject::FindObjectOfType<UIBottomLevelSelect>()) {
            // Going through the tab bar keeps its selection in step with the panel; the direct
            // call below is for a map without one.
            tabs->OnToggleClick(UIBottomLevelSelect::kRankTab);
        } else if (panels != nullptr) {
            panels->ShowPanel(UIType::Rank);
        }
    } else if (panel == "daily-reward") {
        if (panels != nullptr) panels->ShowPanel(UIType::DailyReward);
    } else if (panel != "map") {
        // An unknown name is reported to the caller, while "map" falls through to true because the
        // map is already what the player sees.
        return false;
    }
    return true;
}

void LevelSelectSceneController::DayStep() {
    const DateTime today = DateTime::Now();
    if (!InitScript::IsLaunchGameSomeday(today)) {
        if (GameDataManager* data = GameDataManager::Instance()) {
            data->SetDailyRewardDays(data->DailyRewardDays() + 1);  // above 7 it stores 1
        }
        if (UIManager* panels = UIManager::Instance()) panels->ShowPanel(UIType::DailyReward);
        // Marking today is what makes the next visit skip this block, so the reward day advances
        // once per date.
        InitScript::SetLaunchGameSomeday(today);
        if (GameDataManager* data = GameDataManager::Instance()) data->ResetVideoData();
        // A launch yesterday extends the streak; a missed day resets it. Coming on Monday and
        // Tuesday adds one on Tuesday, while coming next on Thursday starts over.
        if (InitScript::IsLaunchGameSomeday(today.AddDays(-1))) {
            InitScript::AddContinuousLoginDays();
        } else {
            InitScript::ResetContinuousLoginDays();
        }
    }
    if (AndroidSDKManager* ads = AndroidSDKManager::Instance()) ads->HideBanner();
}

void LevelSelectSceneController::NextLevelStep() {
    LevelLoader* model = LevelLoader::Instance();
    const GameDataManager* data = GameDataManager::Instance();
    if (model == nullptr || data == nullptr) return;
    // The last level has no successor, so winning it opens no panel.
    if (model->level >= GameDataManager::kLevelCount) return;
    // Capped at the player's progress so that a locked level is not opened: after level 12 with
    // progress 13 it gives 13, after a replay of 5 it gives 6.
    model->level = std::min(model->level + 1, data->LevelProgress());
    // The previous level's data is dropped before the new configuration is read, and the number
    // above must be set first because LoadLevelConfig takes no argument.
    model->ClearDatas();
    if (const Status loaded = model->LoadLevelConfig(); !loaded) {
        Log::Error("level map: the next level ", model->level,
                   " cannot be opened: ", loaded.error());
        return;
    }
    if (UIManager* panels = UIManager::Instance()) panels->ShowPanel(UIType::LevelInfo);
}

}  // namespace crumble
