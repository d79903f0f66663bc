#pragma once

#include <optional>

#include "platform/core/Ref.h"
#include "platform/time/Behaviour.h"
#include "services/GameData.h"

namespace crumble {

class Image;
class Text;
class Transform;

// A chest of the level map. The level chest opens each time the player's
// progress reaches the next task level; the star chest each time 20 stars are
// gathered. Closed, a tap explains what opens it; open, a tap claims it and
// opens the reward panel. Once every level task is claimed the level chest
// shows its finished look and offers nothing more.
class UIChest : public Behaviour {
public:
    // What the chest shows; decided on the map's first frame, changed by a claim.
    enum class Look { Unfinished, Open, Finished };

    bool isBlueChest = true;
    bool toBeClaimed = false;
    Ref<Transform> TransUnComplete;
    Ref<Transform> TransComplete;
    Ref<Transform> TransFinished;
    Ref<Text> textChestTarget;
    Ref<Image> imageStarProgress;
    std::optional<PlayerLevelTaskData> currentLevelTaskData;
    PlayerStarTaskData currentStarTaskData;

    Look look() const { return look_; }
    void OnClick();

protected:
    void Awake() override;
    void Start() override;

private:
    void ShowLook(Look look);
    void ShowStars(int stars);
    void ShowTip() const;
    bool ShowReward() const;
    void ClaimLevelTask();
    void ClaimStars();

    Look look_ = Look::Unfinished;
};

}  // namespace crumble
