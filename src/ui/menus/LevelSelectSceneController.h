#pragma once

#include <string>
#include <string_view>

#include "platform/time/Behaviour.h"

namespace crumble {

// The level map's own step on its first frame: the first visit of the day
// (daily reward, video counts, login streak), then, back from a won level,
// the next level's info panel; on the run's first visit, a panel a developer
// asked for.
class LevelSelectSceneController : public Behaviour {
public:
    bool win = false;  // set by the win panel's return to the map

    // The next visit of the map opens this panel (a name of Settings::kShowPanels)
    // the way its button on the map opens it; once.
    static void ShowOnArrival(std::string_view panel);
    // Opens a map panel by its name as its button would ("map": none); false
    // for a name that is none.
    static bool ShowNamedPanel(std::string_view panel);

protected:
    void Start() override;

private:
    static void DayStep();
    static void NextLevelStep();
    static void ArrivalPanelStep();
    static void CollectDailyReward();

    static std::string arrivalPanel_;
};

}  // namespace crumble
