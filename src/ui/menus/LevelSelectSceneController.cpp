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

namespace crumble {

void LevelSelectSceneController::Start() {
    DayStep();
    if (win) {
        win = false;
        NextLevelStep();
    }
}

void LevelSelectSceneController::DayStep() {
    const DateTime today = DateTime::Now();
    if (!InitScript::IsLaunchGameSomeday(today)) {
        if (GameDataManager* data = GameDataManager::Instance()) {
            data->SetDailyRewardDays(data->DailyRewardDays() + 1);  // above 7 it stores 1
        }
        if (UIManager* panels = UIManager::Instance()) panels->ShowPanel(UIType::DailyReward);
        InitScript::SetLaunchGameSomeday(today);
        if (GameDataManager* data = GameDataManager::Instance()) data->ResetVideoData();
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
    if (model->level >= GameDataManager::kLevelCount) return;
    model->level = std::min(model->level + 1, data->LevelProgress());
    model->ClearDatas();
    if (const Status loaded = model->LoadLevelConfig(); !loaded) {
        Log::Error("level map: the next level ", model->level,
                   " cannot be opened: ", loaded.error());
        return;
    }
    if (UIManager* panels = UIManager::Instance()) panels->ShowPanel(UIType::LevelInfo);
}

}  // namespace crumble
