/*
 * Runs the login calendar: Awake finds the parts, Start opens the items of the days reached, and
 * closing the panel pays one reward. The day count that Start reads chooses the grant for both
 * ways of paying, so it has to be set before either of them runs. The video button pays the
 * doubled grant and then goes through OnClose, where paid_ keeps the plain grant from being added
 * on top.
 */
#include "ui/menus/UIDailyReward.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "services/AndroidSDKManager.h"
#include "services/GameDataManager.h"
#include "ui/framework/UIParts.h"
#include "ui/menus/MenuVideo.h"
#include "ui/menus/PanelPopIn.h"
#include "ui/menus/UIDailyRewardItem.h"

namespace crumble {

void UIDailyReward::Show() {
    PopIn(*this);
}

DailyRewardGrant UIDailyReward::RewardOf(int day, bool video) {
    DailyRewardGrant grant;
    switch (day) {
        case 1:
            grant.coins = 10;
            break;
        case 2:
            grant.hammers = 1;
            break;
        case 3:
            grant.coins = 30;
            break;
        case 4:
            grant.bombs = 1;
            break;
        case 5:
            grant.coins = 50;
            break;
        case 6:
            grant.coins = 100;
            break;
        case 7:
            grant = {0, 2, 2, 2};
            break;
        default:
            // A day outside 1 to 7, such as the 0 that Start stores without game data, gives
            // nothing.
            return {};
    }
    if (!video) return grant;
    // All four amounts double: day 3 becomes 60 coins and day 7 becomes {0, 4, 4, 4}.
    return {grant.coins * 2, grant.hammers * 2, grant.bombs * 2, grant.colourTools * 2};
}

void UIDailyReward::Pay(const DailyRewardGrant& grant) {
    GameDataManager* data = GameDataManager::Instance();
    if (data == nullptr) return;
    if (grant.coins != 0) data->SetCoinCount(data->CoinCount() + grant.coins);
    if (grant.hammers != 0) data->SetSingleBoosterCount(data->SingleBoosterCount() + grant.hammers);
    if (grant.bombs != 0) data->SetBombBoosterCount(data->BombBoosterCount() + grant.bombs);
    if (grant.colourTools != 0) {
        data->SetSameBoosterCount(data->SameBoosterCount() + grant.colourTools);
    }
}

void UIDailyReward::Awake() {
    BaseUIPanel::Awake();
    btnAD = FindPart<Button>(transform(), "Content/ButtonAD");
    if (btnAD) btnAD->onClick().AddListener(*this, [this] { OnVideo(); });
    transNoADPosition = transform().Find("Content/NoAdPosition");
    for (int day = 1; day <= kDays; ++day) {
        items[static_cast<std::size_t>(day - 1)] = FindPart<UIDailyRewardItem>(
            transform(), "Content/DailyRewardItem" + std::to_string(day));
    }
}

void UIDailyReward::Start() {
    BaseUIPanel::Start();
    const AndroidSDKManager* ads = AndroidSDKManager::Instance();
    if (ads == nullptr || !ads->HasVideo()) {
        if (btnAD) btnAD->gameObject().SetActive(false);
        if (btnClose && transNoADPosition) {
            btnClose->transform().SetPosition(transNoADPosition->position());
        }
    }
    const GameDataManager* data = GameDataManager::Instance();
    days = data == nullptr ? 0 : data->DailyRewardDays();
    // With days = 3, items 1 to 3 open and only the third glows; a count above 7 opens all seven,
    // none of them as today.
    for (int day = 1; day <= days && day <= kDays; ++day) {
        if (const auto& item = items[static_cast<std::size_t>(day - 1)]) item->Open(day == days);
    }
}

void UIDailyReward::OnVideo() {
    (void)MenuVideo::Request(kVideoTag);
    isAdClose = true;
    if (!paid_) Pay(RewardOf(days, true));
    // Set before OnClose, which tests it and would otherwise pay the plain grant as well.
    paid_ = true;
    OnClose();
}

void UIDailyReward::OnClose() {
    if (!isAdClose && !paid_) Pay(RewardOf(days, false));
    paid_ = true;
    BaseUIPanel::OnClose();
}

}  // namespace crumble
