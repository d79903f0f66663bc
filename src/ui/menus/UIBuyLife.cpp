/*
 * Gives the player one life for coins or for a video, and otherwise leads to the shop. Start sets
 * the label and decides whether the video button stays, while OnMainButton reads lives and coins
 * afresh on each tap. OnVideo only sends the request; the life is given in OnVideoCompleted, which
 * is registered while the panel is enabled.
 */
#include "ui/menus/UIBuyLife.h"

#include <string>

#include "platform/app/App.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/AndroidSDKManager.h"
#include "services/GameDataManager.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIParts.h"
#include "ui/menus/MenuVideo.h"
#include "ui/menus/PanelPopIn.h"
#include "ui/menus/ShopTab.h"

namespace crumble {

void UIBuyLife::Show() {
    PopIn(*this);
}

void UIBuyLife::Awake() {
    BaseUIPanel::Awake();
    transNoAdPos = transform().Find("Content/NoAdPos");
    btnAD = FindPart<Button>(transform(), "Content/ButtonAD");
    if (btnAD) btnAD->onClick().AddListener(*this, [this] { OnVideo(); });
}

// A video is offered short of full lives when one is ready (the developer's
// build stands in for the editor, which skips that test) and the quota allows it.
bool UIBuyLife::OffersVideo() {
    const GameDataManager* data = GameDataManager::Instance();
    const AndroidSDKManager* ads = AndroidSDKManager::Instance();
    const bool ready = App::Current().settings().dev || (ads != nullptr && ads->HasVideo());
    // Without game data there is no offer, and one missing life is enough to count as short.
    return data != nullptr && data->LifeAmount() <= GameDataManager::MaxLife - 1 && ready &&
           data->CanShowVideo(VideoADPosition::Life);
}

void UIBuyLife::Start() {
    BaseUIPanel::Start();
    const GameDataManager* data = GameDataManager::Instance();
    if (button) button->onClick().AddListener(*this, [this] { OnMainButton(); });
    if (textButtonContent && data != nullptr) {
        // The label depends on lives alone: it reads "Buy 900" below full lives even when the
        // coins fall short.
        textButtonContent->SetText(
            std::string(data->LifeAmount() == GameDataManager::MaxLife ? strFull : strBuy));
    }
    if (OffersVideo()) return;
    if (btnAD) btnAD->gameObject().SetActive(false);
    // With the video button gone, the main button takes the place marked by NoAdPos.
    if (button && transNoAdPos) button->transform().SetPosition(transNoAdPos->position());
}

void UIBuyLife::OnEnable() {
    videoCompletion_.Listen(*this, [this] { OnVideoCompleted(); });
}

void UIBuyLife::OnDisable() {
    videoCompletion_.Stop();
}

void UIBuyLife::OnMainButton() {
    GameDataManager* data = GameDataManager::Instance();
    if (data == nullptr) return;
    // Exactly 900 coins are enough and leave 0.
    if (data->LifeAmount() < GameDataManager::MaxLife && data->CoinCount() >= kLifePrice) {
        data->SetCoinCount(data->CoinCount() - kLifePrice);
        data->LifeUp(false);
        OnClose();
        return;
    }
    // Reached at full lives or with fewer than 900 coins; nothing has been charged on this path.
    OnClose();
    if (SceneManager::ActiveSceneName() == "Play") {
        if (UIManager* panels = UIManager::Instance()) panels->ShowPanel(UIType::Store);
        return;
    }
    OpenShopFromMap();
}

void UIBuyLife::OnVideo() {
    (void)MenuVideo::Request(kVideoTag);
}

void UIBuyLife::OnVideoCompleted() {
    if (MenuVideo::CompletedFor(kVideoTag) == nullptr) return;
    // Turned off before the life is given, so the button cannot request another video while the
    // panel closes.
    if (btnAD) btnAD->SetInteractable(false);
    if (GameDataManager* data = GameDataManager::Instance()) data->LifeUp(false);
    OnClose();
}

}  // namespace crumble
