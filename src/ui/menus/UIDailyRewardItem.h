#pragma once

#include "platform/core/Ref.h"
#include "platform/time/Behaviour.h"

namespace crumble {

class GameObject;

// One day of the daily-reward calendar: its reward, a tick once the day is
// reached, and a glow on today.
class UIDailyRewardItem : public Behaviour {
public:
    Ref<GameObject> imageFG;
    Ref<GameObject> imageComplete;
    Ref<GameObject> effect_glow;

    void Open(bool isToday);

protected:
    void Awake() override;
};

}  // namespace crumble
