/*
 * Shows the received rewards as a grid of cells and then takes itself down. The opener adds
 * entries to rewardMap before Start, which builds the cells once and triggers the show animation.
 * Closing triggers the hide animation, and either its event or a timed call reaches
 * OnHideAnimComplete, which removes the panel.
 */
#include "ui/menus/UIVideoReward.h"

#include <algorithm>

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIParts.h"

namespace crumble {

// Animation events and timed calls are bound by name separately. OnClose and CancelInvoke use the
// same string as BindCall, so these names must stay equal.
UIVideoReward::UIVideoReward() {
    BindAnimationEvent("OnHideAnimComplete", &UIVideoReward::OnHideAnimComplete);
    BindAnimationEvent("OnFrameCloseComplete", &UIVideoReward::OnFrameCloseComplete);
    BindCall("OnHideAnimComplete", &UIVideoReward::OnHideAnimComplete);
}

bool UIVideoReward::SetItem(VideoRewardType type, int amount) {
    const bool listed = std::any_of(rewardMap.begin(), rewardMap.end(),
                                    [type](const auto& entry) { return entry.first == type; });
    if (listed) {
        Log::Error("reward summary: a second line of kind ", static_cast<int>(type), " is refused");
        return false;
    }
    rewardMap.emplace_back(type, amount);
    return true;
}

// Two coins read "x2", while two hours of InfiniteLife read "2h" and -1 reads as the infinity
// sign.
std::string UIVideoReward::AmountText(VideoRewardType type, int amount) {
    if (type != VideoRewardType::InfiniteLife) return "x" + std::to_string(amount);
    return amount == -1 ? "\u221E" : std::to_string(amount) + "h";
}

void UIVideoReward::Awake() {
    BaseUIPanel::Awake();
    if (!PropTemplate) {
        if (Transform* cell = transform().Find("Content/PropsTemplate"))
            PropTemplate = &cell->gameObject();
    }
    if (!grid) grid = transform().Find("Content/Grid");
    btn = FindPart<Button>(transform(), "Content/Button");
    if (btn) btn->onClick().AddListener(*this, [] { Log::Info("001"); });
    mAnimator = GetComponent<Animator>();
}

void UIVideoReward::Start() {
    BaseUIPanel::Start();
    // Cells are built this one time, so a reward added after Start gets none.
    BuildCells();
    if (mAnimator) mAnimator->SetTrigger(animNameShow);
}

// The pointer leads into videoRewardItems and holds only until that vector changes.
const VideoRewardItem* UIVideoReward::ItemOf(VideoRewardType type) const {
    const auto found =
        std::find_if(videoRewardItems.begin(), videoRewardItems.end(),
                     [type](const VideoRewardItem& item) { return item.type == type; });
    return found == videoRewardItems.end() ? nullptr : &*found;
}

void UIVideoReward::BuildCells() {
    if (!PropTemplate || !grid) return;
    for (const auto& [type, amount] : rewardMap) {
        const VideoRewardItem* item = ItemOf(type);
        // A kind without an entry in videoRewardItems has no picture to show, so it gets no cell
        // at all.
        if (item == nullptr) continue;
        GameObject* cell = GameObject::Instantiate(*PropTemplate, grid.get());
        if (cell == nullptr) continue;
        cell->SetActive(true);
        if (auto* picture = FindPart<Image>(cell->transform(), "Image"))
            picture->SetSprite(item->sprite);
        if (auto* text = FindPart<Text>(cell->transform(), "Text"))
            text->SetText(AmountText(type, amount));
    }
}

void UIVideoReward::OnClose() {
    // A second close during the hide animation would trigger it again and queue another timed
    // call.
    if (hiding_) return;
    hiding_ = true;
    if (!mAnimator) {
        OnHideAnimComplete();
        return;
    }
    mAnimator->SetTrigger(animNameHide);
    Invoke("OnHideAnimComplete", kHideSeconds);
}

void UIVideoReward::OnHideAnimComplete() {
    // When the animation event arrives first, the timed call is still pending and would end the
    // panel a second time.
    CancelInvoke("OnHideAnimComplete");
    UIManager* panels = UIManager::Instance();
    // The manager may hold a different VideoReward panel, or none; hiding by type would then miss
    // this object, so it destroys itself instead.
    if (panels != nullptr && panels->GetPanel(UIType::VideoReward) == &gameObject()) {
        panels->HidePanel(UIType::VideoReward, true);
    } else {
        GameObject::Destroy(&gameObject());
    }
}

}  // namespace crumble
