/*
 * Keeps the life bar's count, icons and countdown up to date. The count and the unlimited icon
 * change on the UI_Refresh message through RefreshView, while Update works out the timer each
 * frame from the current time. Update also triggers the regeneration of a life that has come due,
 * so the bar does more than display. Part references may be empty and are tested before use.
 */
#include "ui/menus/UIBarLife.h"

#include <cstdio>

#include "platform/core/GameObject.h"
#include "platform/sys/DateTime.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/GameDataManager.h"
#include "services/InitScript.h"
#include "services/MessageEvents.h"
#include "ui/framework/UIParts.h"

namespace crumble {

namespace {

void SetShown(const Ref<Image>& image, bool shown) {
    if (image) image->gameObject().SetActive(shown);
}

}  // namespace

std::string UIBarLife::UnlimitedCountdown(std::int64_t seconds) {
    // Whole days choose the format. 3661 seconds give "01:01:01"; 90061 seconds give "1d 1h 1",
    // where the last number is minutes and the seconds are dropped. A negative span also has days
    // <= 0 and shows as zero.
    const std::int64_t days = seconds / 86400;
    char text[48];
    if (days <= 0) {
        const std::int64_t whole = seconds < 0 ? 0 : seconds;
        std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld",
                      static_cast<long long>(whole / 3600), static_cast<long long>(whole / 60 % 60),
                      static_cast<long long>(whole % 60));
    } else {
        std::snprintf(text, sizeof text, "%lldd %lldh %lld", static_cast<long long>(days),
                      static_cast<long long>(seconds / 3600 % 24),
                      static_cast<long long>(seconds / 60 % 60));
    }
    return text;
}

std::string UIBarLife::NextLifeCountdown(std::int64_t seconds) {
    // Minutes are not wrapped into hours: 125 seconds give "02:05" and 3600 give "60:00". A moment
    // already past shows "00:00".
    const std::int64_t whole = seconds < 0 ? 0 : seconds;
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld", static_cast<long long>(whole / 60),
                  static_cast<long long>(whole % 60));
    return text;
}

void UIBarLife::Awake() {
    // A part that is already set is kept; only a missing one is looked up by name.
    if (!imageInfinite) imageInfinite = FindPart<Image>(transform(), "ImageInfinite");
    if (!imageInfiniteTimer)
        imageInfiniteTimer = FindPart<Image>(transform(), "ImageInfiniteTimer");
    SetShown(imageInfiniteTimer, false);
}

void UIBarLife::Start() {
    // The callback captures this, so the id is kept for OnDestroy to remove the listener.
    refresh_ =
        MessageCenter::AddListener(MessageEvents::UI_Refresh, *this, [this] { RefreshView(); });
    ShowLives();
    RefreshView();
}

void UIBarLife::OnDestroy() {
    if (refresh_ != 0) MessageCenter::RemoveListener(MessageEvents::UI_Refresh, refresh_);
    refresh_ = 0;
}

void UIBarLife::ShowLives() {
    const GameDataManager* data = GameDataManager::Instance();
    if (textLife && data != nullptr) textLife->SetText(std::to_string(data->LifeAmount()));
}

void UIBarLife::RefreshView() {
    ShowLives();
    const bool unlimited = InitScript::IsInfiniteLife();
    // Both ways: the count comes back when the unlimited period ends.
    if (textLife) textLife->gameObject().SetActive(!unlimited);
    SetShown(imageInfinite, unlimited);
}

void UIBarLife::SetTimer(const std::string& text) {
    if (textTimer) textTimer->SetText(text);
}

void UIBarLife::Update() {
    // Tested first, so it wins over a timed unlimited period: with no end to count down to, a
    // picture replaces the text.
    if (InitScript::GetNoLifeLimit() == 1) {
        SetShown(imageInfiniteTimer, true);
        if (textTimer) textTimer->gameObject().SetActive(false);
        return;
    }
    const DateTime now = DateTime::Now();
    if (InitScript::IsInfiniteLife()) {
        if (textTimer) textTimer->gameObject().SetActive(true);
        SetShown(imageInfiniteTimer, false);
        SetTimer(
            UnlimitedCountdown(DateTime::SecondsBetween(now, InitScript::GetInfiniteLifeTime())));
        return;
    }
    GameDataManager* data = GameDataManager::Instance();
    if (data == nullptr) return;
    if (textTimer) textTimer->gameObject().SetActive(true);
    if (data->LifeAmount() >= GameDataManager::MaxLife) {
        SetTimer(std::string(kFull));
        return;
    }
    // When a life was given back, the count is redrawn and the timer waits for the next frame,
    // which reads the data afresh.
    if (data->RegenerateDueLife()) {
        RefreshView();
        return;
    }
    // The next life is due LifeRecoveryTime seconds after the last life-down moment; 100 seconds
    // before that, the timer reads "01:40".
    const DateTime due = data->LastLifeDownMoment().AddSeconds(GameDataManager::LifeRecoveryTime);
    SetTimer(NextLifeCountdown(DateTime::SecondsBetween(now, due)));
}

}  // namespace crumble
