#pragma once

#include "platform/time/Behaviour.h"

namespace crumble {

// The level map's own step on its first frame: the first visit of the day
// (daily reward, video counts, login streak), then, back from a won level,
// the next level's info panel.
class LevelSelectSceneController : public Behaviour {
public:
    bool win = false;  // set by the win panel's return to the map

protected:
    void Start() override;

private:
    static void DayStep();
    static void NextLevelStep();
};

}  // namespace crumble
