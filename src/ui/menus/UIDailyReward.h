#pragma once

#include <array>

#include "platform/core/Ref.h"
#include "ui/framework/BaseUIPanel.h"

namespace crumble {

class Button;
class Transform;
class UIDailyRewardItem;

// What one day of the login calendar gives.
struct DailyRewardGrant {
    int coins = 0;
    int hammers = 0;
    int bombs = 0;
    int colourTools = 0;

    bool operator==(const DailyRewardGrant&) const = default;
};

// The seven-day login calendar, opened by the map on the first visit of a
// day: closing it pays the day's reward, its video button twice that.
class UIDailyReward : public BaseUIPanel {
public:
    static constexpr int kDays = 7;
    static constexpr int kVideoTag = 5;

    std::array<Ref<UIDailyRewardItem>, kDays> items;
    Ref<Button> btnAD;
    Ref<Transform> transNoADPosition;
    int days = 0;
    bool isAdClose = false;

    // The reward of a day of the cycle (1 to 7), doubled by the video; nothing for another day.
    static DailyRewardGrant RewardOf(int day, bool video);
    static void Pay(const DailyRewardGrant& grant);

    void OnClose() override;
    void Show() override;
    UIType GetUIType() const override { return UIType::DailyReward; }

protected:
    void Awake() override;
    void Start() override;

private:
    void OnVideo();

    bool paid_ = false;  // one reward per opening, however the panel is closed
};

}  // namespace crumble
