/*
 * Runs the in-level offer of a tool. Awake finds the parts and wires the buttons; Show then stores
 * the tool and its price and slides the content in, and OnBuy sells from those two stored values.
 * A sale or a finished video raises onStocksChanged and rewrites the coin text, which also follows
 * the UI_Refresh message. OnClose plays the slide in reverse and deactivates the object, which can
 * be shown again later.
 */
#include "ui/menus/UIBuyProps.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/AndroidSDKManager.h"
#include "services/AudioManager.h"
#include "services/GameDataManager.h"
#include "services/MessageEvents.h"
#include "services/Price.h"
#include "services/VideoRewardType.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIParts.h"
#include "ui/menus/MenuVideo.h"
#include "ui/menus/UIVideoReward.h"

namespace crumble {

namespace {

void OpenShop() {
    if (UIManager* panels = UIManager::Instance()) panels->ShowPanel(UIType::Store);
}

// Adds to a tool's stock; returns the summary's kind for it (Count for no tool).
VideoRewardType AddToolStock(GameDataManager& data, BoosterType tool, int amount) {
    switch (tool) {
        case BoosterType::SameDestroy:
            data.SetSameBoosterCount(data.SameBoosterCount() + amount);
            return VideoRewardType::Same;
        case BoosterType::BombDestroy:
            data.SetBombBoosterCount(data.BombBoosterCount() + amount);
            return VideoRewardType::Bomb;
        case BoosterType::SingleDestroy:
            data.SetSingleBoosterCount(data.SingleBoosterCount() + amount);
            return VideoRewardType::Hammer;
        // Other types, None included, add no stock, and OnBuy takes Count as a sign that nothing
        // was sold and no coins are due.
        default:
            return VideoRewardType::Count;
    }
}

}  // namespace

void UIBuyProps::Awake() {
    FindParts();
    WireButtons();
}

void UIBuyProps::FindParts() {
    txtCoinCount = FindPart<Text>(transform(), "Content/Price/Text");
    if (Transform* content = transform().Find("Content")) {
        contentGo = &content->gameObject();
        // Show and OnClose set the content's opacity through this group, so one is added when the
        // scene object lacks it.
        if (contentGo->GetComponent<CanvasGroup>() == nullptr)
            contentGo->AddComponent<CanvasGroup>();
    }
    startPosTrans = transform().Find("StartPos");
    endPosTrans = transform().Find("EndPos");
    btnClose = FindPart<Button>(transform(), "Content/ButtonClose");
    btnBuy = FindPart<Button>(transform(), "Content/ButtonBuy");
    btnFree = FindPart<Button>(transform(), "Content/ButtonFree");
    btnBuyCoin = FindPart<Button>(transform(), "Content/Price/Button");
}

void UIBuyProps::WireButtons() {
    if (btnClose) btnClose->onClick().AddListener(*this, [this] { OnClose(); });
    if (btnBuy) btnBuy->onClick().AddListener(*this, [this] { OnBuy(); });
    if (btnFree) {
        btnFree->onClick().AddListener(*this, [this] { OnFree(); });
        // Show turns it on when a video is ready.
        btnFree->SetInteractable(false);
    }
    if (btnBuyCoin) btnBuyCoin->onClick().AddListener(*this, [] { OpenShop(); });
}

void UIBuyProps::Start() {
    // Removed in OnDestroy and not on disable, so closing the offer does not drop this listener.
    refresh_ =
        MessageCenter::AddListener(MessageEvents::UI_Refresh, *this, [this] { RefreshView(); });
    RefreshView();
}

void UIBuyProps::OnDestroy() {
    // Zero means nothing was registered, as when the object is destroyed before Start has run.
    if (refresh_ != 0) MessageCenter::RemoveListener(MessageEvents::UI_Refresh, refresh_);
    refresh_ = 0;
}

void UIBuyProps::OnEnable() {
    videoCompletion_.Listen(*this, [this] { OnVideoCompleted(); });
}

void UIBuyProps::OnDisable() {
    videoCompletion_.Stop();
}

void UIBuyProps::RefreshView() {
    const GameDataManager* data = GameDataManager::Instance();
    if (txtCoinCount && data != nullptr) txtCoinCount->SetText(std::to_string(data->CoinCount()));
}

void UIBuyProps::Show(BoosterType boosterType) {
    gameObject().SetActive(true);
    const AndroidSDKManager* ads = AndroidSDKManager::Instance();
    if (btnFree) btnFree->SetInteractable(ads != nullptr && ads->HasVideo());
    // OnClose fades the content to 0, so full opacity has to be restored here or a second showing
    // would stay invisible.
    if (contentGo) {
        if (auto* group = contentGo->GetComponent<CanvasGroup>()) group->SetAlpha(1);
    }
    if (Image* backdrop = GetComponent<Image>()) {
        // Starting from clear lets the backdrop darken from 0 to 0.75 over the 0.6 seconds the
        // slide takes.
        backdrop->SetColor({0, 0, 0, 0});
        Tween::Fade(*backdrop, kBackdropAlpha, kSlideSeconds);
    }
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySoundDiaglogOut();
    currentBoosterType = boosterType;
    SlideIn();
    if (imageBooster) {
        // The sprite for SameDestroy also serves any type other than the two tested.
        imageBooster->SetSprite(boosterType == BoosterType::BombDestroy     ? spriteBombBooster
                                : boosterType == BoosterType::SingleDestroy ? spriteSingleBooster
                                                                            : spriteSameBooster);
    }
    // Kept for OnBuy, so the amount charged is the amount on show.
    currentBoosterPrice = Price::GetMagicPrice(boosterType);
    if (textMagicPrice) textMagicPrice->SetText(std::to_string(currentBoosterPrice));
}

void UIBuyProps::SlideIn() {
    // With any of the three parts missing the content is left where it stands.
    if (!contentGo || !startPosTrans || !endPosTrans) return;
    Transform& body = contentGo->transform();
    // The content takes the whole start position, but only y is animated: x remains that of
    // StartPos, and EndPos supplies just the height.
    body.SetLocalPosition(startPosTrans->localPosition());
    Tween::LocalMoveY(body, endPosTrans->localPosition().y, kSlideSeconds).SetEase(Ease::OutQuint);
}

void UIBuyProps::OnBuy() {
    // Plays on each tap, before the coins are checked.
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySoundBuyMagic();
    GameDataManager* data = GameDataManager::Instance();
    if (data == nullptr) return;
    if (data->CoinCount() < currentBoosterPrice) {
        OpenShop();
        return;
    }
    // The tools are the player's whether or not the summary can open (one may be open already).
    UIManager* panels = UIManager::Instance();
    GameObject* summary =
        panels == nullptr ? nullptr : panels->ShowAndGetPanel(UIType::VideoReward);
    // The stock is added first because the returned kind decides the rest. For BombDestroy, three
    // are added to the bomb stock, Bomb comes back, the price is taken and the summary, if it
    // opened, is given Bomb with 3.
    const VideoRewardType kind = AddToolStock(*data, currentBoosterType, kBundle);
    if (kind != VideoRewardType::Count) {
        data->SetCoinCount(data->CoinCount() - currentBoosterPrice);
        if (auto* cells = summary == nullptr ? nullptr : summary->GetComponent<UIVideoReward>()) {
            (void)cells->SetItem(kind, kBundle);
        }
    }
    // Raised after stock and coins have both changed, so listeners that redraw read the new
    // values.
    onStocksChanged.Invoke();
    RefreshView();
}

void UIBuyProps::OnFree() {
    (void)MenuVideo::Request(kVideoTag);
}

void UIBuyProps::OnVideoCompleted() {
    AndroidSDKManager* ads = MenuVideo::CompletedFor(kVideoTag);
    // Null means there is no completed video for this offer's tag, so nothing is raised or given.
    if (ads == nullptr) return;
    onStocksChanged.Invoke();
    RefreshView();
    MenuVideo::GiveCoins(*ads, btnFree);
}

void UIBuyProps::OnClose() {
    if (Image* backdrop = GetComponent<Image>()) {
        // The end of this fade marks the end of closing: deactivating the object sooner would cut
        // the animation short. The content is then set exactly on StartPos, ready for the next
        // showing. With no backdrop image there is no fade to wait for, and the object is
        // deactivated at once.
        Tween::Fade(*backdrop, 0, kSlideSeconds).OnComplete([this] {
            gameObject().SetActive(false);
            if (contentGo && startPosTrans) {
                contentGo->transform().SetLocalPosition(startPosTrans->localPosition());
            }
        });
    } else {
        gameObject().SetActive(false);
    }
    if (contentGo) {
        // At 0.5 seconds this ends before the 0.6 second slide, so the content has vanished by the
        // time the object is deactivated.
        if (auto* group = contentGo->GetComponent<CanvasGroup>()) Tween::Fade(*group, 0, 0.5);
        if (startPosTrans) {
            Tween::LocalMoveY(contentGo->transform(), startPosTrans->localPosition().y,
                              kSlideSeconds)
                .SetEase(Ease::OutQuint);
        }
    }
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySoundButtonClick();
}

}  // namespace crumble
