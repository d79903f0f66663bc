#pragma once

#include <utility>
#include <vector>

#include "services/VideoRewardType.h"

namespace crumble {

class GameObject;

// What the bridge reaches of the panels and screens. The panel registry
// implements it and hands itself to AndroidSDKManager::SetPanels.
class BridgePanels {
public:
    virtual ~BridgePanels() = default;

    // Opens the reward summary (UIType::VideoReward); false when it cannot
    // open, because one is open already or there is no canvas.
    virtual bool OpenVideoRewardPanel() = 0;
    // Adds one line to the reward summary just opened.
    virtual void AddVideoRewardItem(VideoRewardType type, int amount) = 0;
    // Replaces the reward summary's whole list, in order.
    using RewardList = std::vector<std::pair<VideoRewardType, int>>;
    virtual void SetVideoRewardItems(const RewardList& items) = 0;
    // The leaderboard (UIType::Rank), when open, shows the rows again.
    virtual void RefreshRankIfOpen() = 0;
    // The start screen's native quit dialog is no longer showing.
    virtual void ClearQuitDialogShowing() = 0;
    // A video button whose reward was given: not interactable, and hidden.
    virtual void DisableVideoButton(GameObject& button) = 0;
};

}  // namespace crumble
