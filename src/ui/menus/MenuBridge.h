#pragma once

#include "platform/core/Ref.h"
#include "platform/time/Behaviour.h"
#include "services/BridgePanels.h"

namespace crumble {

class UIVideoReward;

// What the bridge service reaches of the menus: the reward summary, the
// leaderboard, the start screen's quit dialog and the video buttons. One for
// the whole run, on an object of its own, so every scene with a panel canvas
// has it.
class MenuBridge : public Behaviour, public BridgePanels {
public:
    static MenuBridge* Instance();
    // Makes the run's bridge when there is none yet and hands it to the bridge service.
    static void Ensure();

    bool OpenVideoRewardPanel() override;
    void AddVideoRewardItem(VideoRewardType type, int amount) override;
    void SetVideoRewardItems(const RewardList& items) override;
    void RefreshRankIfOpen() override;
    void ClearQuitDialogShowing() override;
    void DisableVideoButton(GameObject& button) override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Connect();

    Ref<UIVideoReward> opened_;  // the summary opened last, to fill in the same frame
};

}  // namespace crumble
