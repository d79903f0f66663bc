/*
 * Builds the level road once in Awake and then reacts to buttons and messages. Awake finds the
 * parts, wires the buttons, lays out one button per level and scrolls to the player's progress, in
 * that order, because each step uses what the one before prepared. Start begins the menu music and
 * subscribes to UI_Refresh, which updates the coin text until OnDestroy unsubscribes. The
 * free-coin video is a round trip: FreeCoin requests it under a tag, and OnVideoCompleted answers
 * when that tag comes back. JumpToLevel loads a level before handing over to the play scene.
 */
#include "ui/menus/UISelectLevel.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "level/LevelLoader.h"
#include "platform/app/App.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "services/AndroidSDKManager.h"
#include "services/AudioManager.h"
#include "services/GameDataManager.h"
#include "services/MessageEvents.h"
#include "services/SpineManager.h"
#include "services/Transition.h"
#include "services/UIType.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIParts.h"
#include "ui/framework/VideoCompletion.h"
#include "ui/menus/ShopTab.h"
#include "ui/menus/UILevelItem3.h"

namespace crumble {

namespace {

void OpenPanel(UIType kind) {
    if (UIManager* panels = UIManager::Instance()) panels->ShowPanel(kind);
}

}  // namespace

float UISelectLevel::ScrollPositionFor(int levels, int progress) {
    const int rows = levels / kLevelsPerRow;
    if (rows <= 2) return 1;
    // One row is worth b of the scroll range. With 40 levels there are 10 rows and b is 0.125;
    // progress 21 is in row 5, giving 0.25 + 1 - 0.625 = 0.625. The first three rows clamp to 1,
    // and two rows or fewer returned earlier, which keeps the divisor above 0.
    const float b = 1.0f / static_cast<float>(rows - 2);
    const int r = (progress - 1) / kLevelsPerRow;
    return std::clamp(2 * b + 1 - b * static_cast<float>(r), 0.0f, 1.0f);
}

Vector2 UISelectLevel::ButtonPosition(int level) {
    const int row = (level - 1) / kLevelsPerRow;
    int column = (level - 1) % kLevelsPerRow;
    // Odd rows are mirrored so the road turns at its edge: level 4 ends row 0 at x 225 and level 5
    // starts row 1 at the same x. Level 6 gets column 2, so x is 75 and y is -(230 + 170 * 1.5) =
    // -485.
    if (row % 2 == 1) column = kLevelsPerRow - 1 - column;
    const float x = (static_cast<float>(column) - (kLevelsPerRow - 1) / 2.0f) * kColumnSpacing;
    const float y = -(kRoadTop + kRowHeight * (static_cast<float>(row) + 0.5f));
    return {x, y};
}

float UISelectLevel::RoadHeight(int levels) {
    // Rounds up so a partly filled last row gets its full height: 42 levels make 11 rows, or 230 +
    // 1870 + 260 = 2360.
    const int rows = (levels + kLevelsPerRow - 1) / kLevelsPerRow;
    return kRoadTop + kRowHeight * static_cast<float>(rows) + kRoadBottom;
}

void UISelectLevel::Awake() {
    FindParts();
    // The level jump is a developer's tool.
    if (inputField && !App::Current().settings().dev) inputField->gameObject().SetActive(false);
    WireButtons();
    BuildRoad();
    ScrollToProgress();
}

void UISelectLevel::FindParts() {
    // A reference that is already set is kept; the lookup by path just fills the gaps. btnBuyLife
    // has no lookup here, so it is wired only if it was set beforehand.
    if (!btnReturn) btnReturn = FindPart<Button>(transform(), "Top/ButtonReturn");
    if (!btnFreeCoin) btnFreeCoin = FindPart<Button>(transform(), "Top/ButtonFreeCoin");
    if (!btnBuyCoin) btnBuyCoin = FindPart<Button>(transform(), "Top/Coin/Button");
    if (!inputField) inputField = FindPart<InputField>(transform(), "InputField");
    if (!btnGo) btnGo = FindPart<Button>(transform(), "InputField/Button");
}

void UISelectLevel::WireButtons() {
    if (btnGo) btnGo->onClick().AddListener(*this, [this] { JumpToLevel(); });
    if (btnReturn) btnReturn->onClick().AddListener(*this, [this] { ReturnToStart(); });
    if (btnFreeCoin) {
        btnFreeCoin->onClick().AddListener(*this, [this] { FreeCoin(); });
        const AndroidSDKManager* ads = AndroidSDKManager::Instance();
        // Decided once, when the panel wakes; FreeCoin checks again at the press, since a video
        // may be gone by then.
        btnFreeCoin->SetInteractable(ads != nullptr && ads->HasVideo());
    }
    if (btnBuyCoin) btnBuyCoin->onClick().AddListener(*this, [] { OpenShopFromMap(); });
    if (btnBuyLife) btnBuyLife->onClick().AddListener(*this, [] { OpenPanel(UIType::BuyLife); });
    // The jump reads the input when its button is pressed; typing alone does nothing.
}

void UISelectLevel::BuildRoad() {
    if (!gameLevelItemPrefab || !gameLevelItemContainer) return;
    const GameDataManager* data = GameDataManager::Instance();
    // Without the data manager the road still gets its built-in number of levels; JumpToLevel uses
    // the same fallback, so both agree on the last level.
    const int levels = data == nullptr ? GameDataManager::kLevelCount : data->totalLevelNum;
    Transform& container = gameLevelItemContainer->transform();
    if (auto* content = gameLevelItemContainer->GetComponent<RectTransform>()) {
        content->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, RoadHeight(levels));
    }
    for (int level = 1; level <= levels; ++level) {
        GameObject* button = gameLevelItemPrefab->Instantiate(&container);
        // A failed copy ends the road here instead of leaving a gap and trying the next level.
        if (button == nullptr) return;
        if (auto* place = button->GetComponent<RectTransform>()) {
            place->SetAnchoredPosition(ButtonPosition(level));
        }
        if (auto* item = button->GetComponent<UILevelItem3>()) item->Set(level);
    }
}

void UISelectLevel::ScrollToProgress() {
    const GameDataManager* data = GameDataManager::Instance();
    if (data == nullptr) return;
    const float position = ScrollPositionFor(data->totalLevelNum, data->LevelProgress());
    // The position is a share of the content's height, so BuildRoad must have set that height
    // first.
    if (scrollRectLevelGroup) scrollRectLevelGroup->SetVerticalNormalizedPosition(position);
    Log::Info("NormalizedPosition:", position);
}

void UISelectLevel::Start() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayBGMMenu();
    // The id is kept so OnDestroy can remove this listener; 0 stands for not registered.
    refresh_ =
        MessageCenter::AddListener(MessageEvents::UI_Refresh, *this, [this] { RefreshView(); });
}

void UISelectLevel::RefreshView() {
    const GameDataManager* data = GameDataManager::Instance();
    if (txtCointCount && data != nullptr) txtCointCount->SetText(std::to_string(data->CoinCount()));
}

void UISelectLevel::OnEnable() {
    // Listening is tied to being enabled, so a video that ends while this panel is disabled does
    // not reach OnVideoCompleted.
    videoCompletion_.Listen(*this, [this] { OnVideoCompleted(); });
}

void UISelectLevel::OnDisable() {
    videoCompletion_.Stop();
}

void UISelectLevel::OnDestroy() {
    if (refresh_ != 0) MessageCenter::RemoveListener(MessageEvents::UI_Refresh, refresh_);
    refresh_ = 0;
}

void UISelectLevel::OnVideoCompleted() {
    AndroidSDKManager* ads = AndroidSDKManager::Instance();
    // Other parts of the game can request videos too; a completion whose tag is not this panel's
    // is left to them.
    if (ads == nullptr || ads->indexads != kFreeCoinTag) return;
    ads->ShowVideo(true,
                   btnFreeCoin ? Ref<GameObject>(&btnFreeCoin->gameObject()) : Ref<GameObject>{},
                   "", -1);
}

void UISelectLevel::FreeCoin() {
    AndroidSDKManager* ads = AndroidSDKManager::Instance();
    if (ads == nullptr || !ads->HasVideo()) {
        if (btnFreeCoin) btnFreeCoin->SetInteractable(false);
        return;
    }
    ads->RequestRewardedVideo(kFreeCoinTag);
}

void UISelectLevel::ReturnToStart() {
    if (SpineManager* pool = SpineManager::Instance()) pool->RecircleAllUsingSpineObject();
    SceneManager::LoadScene("Splash");
}

void UISelectLevel::JumpToLevel() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySoundButtonClick();
    LevelLoader* model = LevelLoader::Instance();
    if (model == nullptr || model->loading || !inputField) return;
    const std::string& digits = inputField->text();
    int level = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), level);
    // The whole text must be a number that fits an int: empty text, "12x" or an oversized value
    // leaves the map as it is.
    if (error != std::errc{} || end != digits.data() + digits.size()) return;
    // Only the developer's build jumps, and only to a level of the map.
    const GameDataManager* data = GameDataManager::Instance();
    const int levels = data == nullptr ? GameDataManager::kLevelCount : data->totalLevelNum;
    if (level < 1 || level > levels) return;
    // The level is loaded before the flag is set, so a failed load leaves loading false and
    // another jump can be tried.
    if (const Status loaded = model->LoadLevel(level); !loaded) {
        Log::Error("level map: level ", level, " cannot be opened: ", loaded.error());
        return;
    }
    // Raised before the transition begins, so a second press is turned away by the check at the
    // top.
    model->loading = true;
    Transition::LoadLevel("Play");
}

}  // namespace crumble
