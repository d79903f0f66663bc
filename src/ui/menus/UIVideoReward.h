#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/anim/AnimationEventReceiver.h"
#include "platform/core/Ref.h"
#include "services/BridgePanels.h"
#include "services/VideoRewardType.h"
#include "ui/framework/BaseUIPanel.h"

namespace crumble {

class Animator;
class Button;
class GameObject;
class Sprite;
class Transform;

// The picture the reward summary shows for one kind of reward.
struct VideoRewardItem {
    VideoRewardType type = VideoRewardType::Coin;
    std::shared_ptr<Sprite> sprite;
};

// The pop-up that shows what the player has just received: one cell per kind
// with its amount. Its opener fills it in the frame it opens it; the cells are
// built on its first frame.
class UIVideoReward : public BaseUIPanel, public AnimationEventReceiver {
public:
    static constexpr std::string_view animNameShow = "Show";
    static constexpr std::string_view animNameHide = "Hide";
    // The hide animation ends the panel through its event; should the event
    // never come (no animator, a template without it), this ends it.
    static constexpr double kHideSeconds = 0.5;

    using Rewards = BridgePanels::RewardList;

    std::vector<VideoRewardItem> videoRewardItems;
    Rewards rewardMap;  // in the order the rewards were added
    Ref<GameObject> PropTemplate;
    Ref<Transform> grid;
    Ref<Button> btn;
    Ref<Animator> mAnimator;
    int coinAmount = 10;

    UIVideoReward();

    // False, and nothing added, when the kind is listed already.
    bool SetItem(VideoRewardType type, int amount);
    void SetItems(const Rewards& datas) { rewardMap = datas; }
    void SetItem(int amount) { coinAmount = amount; }
    // What a cell says for an amount of a kind: "x3", or hours of unlimited lives.
    static std::string AmountText(VideoRewardType type, int amount);

    void OnClose() override;
    void OnHideAnimComplete();
    void OnFrameCloseComplete() { OnHideAnimComplete(); }
    UIType GetUIType() const override { return UIType::VideoReward; }

protected:
    void Awake() override;
    void Start() override;

private:
    void BuildCells();
    const VideoRewardItem* ItemOf(VideoRewardType type) const;

    bool hiding_ = false;
};

}  // namespace crumble
