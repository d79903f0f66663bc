#pragma once

#include <array>

#include "platform/core/Ref.h"
#include "platform/time/Behaviour.h"

namespace crumble {

class ExToggle;

// The map's tab bar: the shop (0), the map (1) and the leaderboard (2); each
// tab but the map opens its panel, and leaving it closes that panel.
class UIBottomLevelSelect : public Behaviour {
public:
    static constexpr int kShopTab = 0;
    static constexpr int kMapTab = 1;
    static constexpr int kRankTab = 2;

    std::array<Ref<ExToggle>, 3> toggles;
    int currentToogleIndex = kMapTab;

    void OnToggleClick(int index);

protected:
    void Awake() override;
};

}  // namespace crumble
