/*
 * Shows a chest on the level map and pays it out on a tap. Start copies the first unclaimed level
 * task and the star progress from the game data and picks the look from them. OnClick then either
 * explains the goal or opens the reward panel and claims the chest. isBlueChest selects the kind
 * throughout: level tasks when true, stars when false. A claim writes to the game data first and
 * then updates the copies and the text held here.
 */
#include "ui/menus/UIChest.h"

#include <algorithm>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/Configure.h"
#include "services/GameDataManager.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIParts.h"
#include "ui/menus/UIGetProps.h"
#include "ui/menus/UIGiftboxTip.h"

namespace crumble {

namespace {

constexpr int kStarTarget = Configure::ChestStarTargetAmount;

// The order of the list decides which task is first, not the target level. The result is a copy,
// so marking it claimed would not reach the game data; ClaimLevelTask looks up the stored entry
// for that.
std::optional<PlayerLevelTaskData> FirstUnclaimed(const GameDataManager& data) {
    const auto& tasks = data.PlayerLevelTaskData();
    const auto found = std::find_if(tasks.begin(), tasks.end(),
                                    [](const PlayerLevelTaskData& task) { return !task.claimed; });
    if (found == tasks.end()) return std::nullopt;
    return *found;
}

void SetShown(const Ref<Transform>& part, bool shown) {
    if (part) part->gameObject().SetActive(shown);
}

}  // namespace

void UIChest::Awake() {
    if (auto* button = GetComponent<Button>()) {
        button->onClick().AddListener(*this, [this] { OnClick(); });
    }
    TransUnComplete = transform().Find("UnComplete");
    TransComplete = transform().Find("Complete");
    TransFinished = transform().Find("Finished");
    // Comes after the three lookups because it switches those parts. The closed look remains if
    // Start finds no game data.
    ShowLook(Look::Unfinished);
    textChestTarget = FindPart<Text>(transform(), "UnComplete/Text");
    if (!isBlueChest)
        imageStarProgress = FindPart<Image>(transform(), "UnComplete/ImageStarProgress");
}

void UIChest::Start() {
    const GameDataManager* data = GameDataManager::Instance();
    if (data == nullptr) return;
    currentLevelTaskData = FirstUnclaimed(*data);
    currentStarTaskData = data->PlayerStarTaskData();
    bool open = false;
    if (isBlueChest) {
        // No unclaimed task is left, so there is no target to write or test.
        if (!currentLevelTaskData) {
            ShowLook(Look::Finished);
            return;
        }
        if (textChestTarget)
            textChestTarget->SetText(std::to_string(currentLevelTaskData->targetLevel));
        // Reaching the target is enough: with a target of 10, progress of 10 opens the chest and 9
        // does not.
        open = !currentLevelTaskData->claimed &&
               data->LevelProgress() >= currentLevelTaskData->targetLevel;
    } else {
        ShowStars(currentStarTaskData.currentStar);
        // With a target of 20, 19 stars give 0.95 and stay closed, while 20 give 1 and open it.
        open = static_cast<float>(currentStarTaskData.currentStar) / kStarTarget >= 1.0f;
    }
    if (open) ShowLook(Look::Open);
}

// look_, toBeClaimed and the three parts are set together here, so change the look only through
// this method or they will disagree.
void UIChest::ShowLook(Look look) {
    look_ = look;
    toBeClaimed = look == Look::Open;
    SetShown(TransUnComplete, look == Look::Unfinished);
    SetShown(TransComplete, look == Look::Open);
    SetShown(TransFinished, look == Look::Finished);
}

void UIChest::ShowStars(int stars) {
    if (textChestTarget)
        textChestTarget->SetText(std::to_string(stars) + "/" + std::to_string(kStarTarget));
    // The cast keeps the fraction: 5 stars of 20 fill 0.25, where whole-number division would give
    // 0.
    if (imageStarProgress)
        imageStarProgress->SetFillAmount(static_cast<float>(stars) / kStarTarget);
}

void UIChest::OnClick() {
    if (look_ == Look::Finished) return;
    if (!toBeClaimed) {
        ShowTip();
        return;
    }
    // The chest is claimed only when its reward panel opens: one already open
    // (a quick second tap) leaves it waiting, so no reward is lost.
    if (!ShowReward()) return;
    // A claim closes the chest even when the next goal is already met, since the test for opening
    // is made in Start.
    ShowLook(Look::Unfinished);
    if (isBlueChest) {
        ClaimLevelTask();
    } else {
        ClaimStars();
    }
}

void UIChest::ShowTip() const {
    UIManager* panels = UIManager::Instance();
    GameObject* panel = panels == nullptr ? nullptr : panels->ShowAndGetPanel(UIType::GiftboxTip);
    auto* tip = panel == nullptr ? nullptr : panel->GetComponent<UIGiftboxTip>();
    if (tip == nullptr) return;
    tip->giftType = isBlueChest ? UIGiftboxTip::Type::Blue : UIGiftboxTip::Type::Red;
    if (isBlueChest && currentLevelTaskData) tip->targetLevel = currentLevelTaskData->targetLevel;
}

bool UIChest::ShowReward() const {
    UIManager* panels = UIManager::Instance();
    GameObject* panel = panels == nullptr ? nullptr : panels->ShowAndGetPanel(UIType::GetProps);
    auto* reward = panel == nullptr ? nullptr : panel->GetComponent<UIGetProps>();
    // False tells OnClick to leave the chest unclaimed and still open.
    if (reward == nullptr) return false;
    reward->amount = 1;
    reward->propType =
        isBlueChest ? UIGetProps::PropType::BlueChest : UIGetProps::PropType::RedChest;
    return true;
}

void UIChest::ClaimStars() {
    GameDataManager* data = GameDataManager::Instance();
    if (data == nullptr) return;
    // Subtracting instead of clearing carries surplus stars over: with a target of 20, 23 stars
    // leave 3.
    data->gameData.playerStarTaskData.currentStar -= kStarTarget;  // saved with the next write
    currentStarTaskData = data->PlayerStarTaskData();
    ShowStars(currentStarTaskData.currentStar);
}

void UIChest::ClaimLevelTask() {
    GameDataManager* data = GameDataManager::Instance();
    if (data == nullptr || !currentLevelTaskData) return;
    auto& tasks = data->gameData.playerLevelTaskDatas;  // saved with the next write
    const int claimed = currentLevelTaskData->targetLevel;
    // The task held here is a copy, so the stored entry is found by its target level.
    const auto task = std::find_if(tasks.begin(), tasks.end(), [claimed](const auto& entry) {
        return entry.targetLevel == claimed;
    });
    if (task != tasks.end()) task->claimed = true;
    // The flag set above makes the search move on to the following task. When none is left the old
    // copy stays, so the optional is still filled when the text below reads it.
    if (auto next = FirstUnclaimed(*data)) currentLevelTaskData = next;
    if (textChestTarget)
        textChestTarget->SetText(std::to_string(currentLevelTaskData->targetLevel));
}

}  // namespace crumble
