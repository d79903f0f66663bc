/*
 * Runs the coin shop both as a map page and as an in-level pop-up, with the active scene's name
 * deciding sorting order, title, raw image and close button. The coin count is read from
 * GameDataManager whenever RefreshView runs, first at Start. A free-coin tap requests a video
 * under kVideoTag, and the completion heard between OnEnable and OnDisable is checked against that
 * tag before coins are given.
 */
#include "ui/menus/UIStore.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/AndroidSDKManager.h"
#include "services/GameDataManager.h"
#include "ui/framework/UIParts.h"
#include "ui/menus/MenuVideo.h"

namespace crumble {

bool UIStore::InPlay() {
    return SceneManager::ActiveSceneName() == "Play";
}

void UIStore::Awake() {
    BaseUIPanel::Awake();
    if (Canvas* canvas = GetComponent<Canvas>()) {
        canvas->SetSortingOrder(InPlay() ? kPlaySortingOrder : kMapSortingOrder);
    }
    btnFreeCoin = FindPart<Button>(transform(), "Content/NoAds/Button");
    textCoinCount = FindPart<Text>(transform(), "Content/Coin/Text");
    if (Transform* raw = transform().Find("Content/RawImage")) goRawImage = &raw->gameObject();
    TransTitle = transform().Find("Content/ImageTitle");
    if (SceneManager::ActiveSceneName() == "LevelSelect") {
        if (goRawImage) goRawImage->SetActive(true);
        if (btnClose) {
            btnClose->SetInteractable(false);
            btnClose->gameObject().SetActive(false);
        }
    }
    if (btnFreeCoin) {
        btnFreeCoin->onClick().AddListener(*this, [this] { OnFreeCoin(); });
        const AndroidSDKManager* ads = AndroidSDKManager::Instance();
        if (ads == nullptr || !ads->HasVideo()) btnFreeCoin->SetInteractable(false);
    }
}

void UIStore::Start() {
    BaseUIPanel::Start();
    if (InPlay()) {
        if (TransTitle) TransTitle->gameObject().SetActive(false);
    } else if (btnClose) {
        // Awake hides the button on LevelSelect only; this branch covers every scene other than
        // Play.
        btnClose->gameObject().SetActive(false);
    }
    RefreshView();
}

void UIStore::Update() {
    // In a level the backdrop is written again each frame, so a colour or disabled state set
    // elsewhere lasts until the next Update at most.
    if (!InPlay()) return;
    if (Image* backdrop = GetComponent<Image>()) {
        backdrop->SetEnabled(true);
        backdrop->SetColor({0, 0, 0, kBackdropAlpha});
    }
}

void UIStore::OnEnable() {
    videoCompletion_.Listen(*this, [this] { OnVideoCompleted(); });
}

void UIStore::OnDisable() {
    videoCompletion_.Stop();
}

void UIStore::RefreshView() {
    const GameDataManager* data = GameDataManager::Instance();
    if (textCoinCount && data != nullptr) textCoinCount->SetText(std::to_string(data->CoinCount()));
}

void UIStore::BuyItem(std::string_view itemName) {
    if (AndroidSDKManager* bridge = AndroidSDKManager::Instance()) bridge->Buy(itemName);
}

void UIStore::OnFreeCoin() {
    (void)MenuVideo::Request(kVideoTag);
}

void UIStore::OnVideoCompleted() {
    // A null answer means there is nothing to pay out here, so the panel leaves the coins alone.
    if (AndroidSDKManager* ads = MenuVideo::CompletedFor(kVideoTag)) {
        MenuVideo::GiveCoins(*ads, btnFreeCoin);
    }
}

}  // namespace crumble
