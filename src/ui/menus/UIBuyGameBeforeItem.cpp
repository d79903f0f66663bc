/*
 * Offers one pre-level booster at a time. Show takes the booster's index and sets the picture, the
 * price and the state of the free button, and OnBuy then sells from those stored values. Too few
 * coins lead to the shop, by a longer route in the level select scene than elsewhere. A video is
 * requested in OnFree and answered later in OnVideoCompleted, which is registered on enable and
 * dropped on disable.
 */
#include "ui/menus/UIBuyGameBeforeItem.h"

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/AndroidSDKManager.h"
#include "services/GameDataManager.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIParts.h"
#include "ui/framework/VideoCompletion.h"
#include "ui/menus/UIBottomLevelSelect.h"

namespace crumble {

namespace {

// Adds to the stock that matches the booster's index; an index outside 0 to 2 changes nothing.
void AddStock(GameDataManager& data, int booster, int amount) {
    switch (booster) {
        case 0:
            data.SetGameBeforeItemColRowBreaker(data.GameBeforeItemColRowBreaker() + amount);
            break;
        case 1:
            data.SetGameBeforeItemBombBreaker(data.GameBeforeItemBombBreaker() + amount);
            break;
        case 2:
            data.SetGameBeforeItemRainbow(data.GameBeforeItemRainbow() + amount);
            break;
        default:
            break;
    }
}

}  // namespace

void UIBuyGameBeforeItem::Awake() {
    BaseUIPanel::Awake();
    m_Animator = GetComponent<Animator>();
    btnFree = FindPart<Button>(transform(), "Content/ButtonFree");
    btnBuy = FindPart<Button>(transform(), "Content/ButtonBuy");
    if (btnFree) {
        btnFree->onClick().AddListener(*this, [this] { OnFree(); });
        // Stays off until Show finds that a video is ready.
        btnFree->SetInteractable(false);
    }
    if (btnBuy) btnBuy->onClick().AddListener(*this, [this] { OnBuy(); });
    imageProps = FindPart<Image>(transform(), "Content/ImageProps");
    textPrice = FindPart<Text>(transform(), "Content/Price/Text");
    textCoinCount = FindPart<Text>(transform(), "Content/ButtonCoin/Text");
    textBuyPrice = FindPart<Text>(transform(), "Content/ButtonBuy/Label");
    WriteCoins(textCoinCount);
    imagePanelBG = GetComponent<Image>();
    if (imagePanelBG) imagePanelBG->SetColor({0, 0, 0, kBackdropAlpha});
}

void UIBuyGameBeforeItem::Start() {
    BaseUIPanel::Start();
    if (m_Animator) m_Animator->SetTrigger(animShow);
}

void UIBuyGameBeforeItem::OnEnable() {
    videoCompletion_.Listen(*this, [this] { OnVideoCompleted(); });
}

void UIBuyGameBeforeItem::OnDisable() {
    videoCompletion_.Stop();
}

void UIBuyGameBeforeItem::WriteCoins(const Ref<Text>& text) const {
    const GameDataManager* data = GameDataManager::Instance();
    if (text && data != nullptr) text->SetText(std::to_string(data->CoinCount()));
}

void UIBuyGameBeforeItem::RefreshView() {
    WriteCoins(textCoinCount);
    // textPrice holds the coin balance, just as textCoinCount does; the price of the booster is on
    // textBuyPrice.
    WriteCoins(textPrice);
}

void UIBuyGameBeforeItem::Show(int i) {
    // A bad index leaves the panel as it was, which also keeps the PropSprites lookup below within
    // its bounds.
    if (i < 0 || i >= static_cast<int>(PropSprites.size())) return;
    currentPropIndex = i;
    if (imageProps) imageProps->SetSprite(PropSprites[static_cast<std::size_t>(i)]);
    gameObject().SetActive(true);
    const AndroidSDKManager* bridge = AndroidSDKManager::Instance();
    if (btnFree) btnFree->SetInteractable(bridge != nullptr && bridge->HasVideo());
    // Stored so that OnBuy charges the same amount the label shows: 500 for index 1, 400 for 0 and
    // 2.
    currentPropPrice = PriceOf(i);
    // One template serves every booster, so the button says what it will take.
    if (textBuyPrice) textBuyPrice->SetText(std::to_string(currentPropPrice));
    WriteCoins(textPrice);
}

void UIBuyGameBeforeItem::Hide() {
    gameObject().SetActive(false);
}

void UIBuyGameBeforeItem::OnClose() {
    if (m_Animator) m_Animator->SetTrigger(animHide);
    UIManager* panels = UIManager::Instance();
    if (panels == nullptr) return;
    panels->ShowPanel(UIType::LevelInfo);
    // The type is hidden only when the manager holds this very object for it, so another panel of
    // the same type is left alone.
    if (panels->GetPanel(UIType::BuyBeforeItem) == &gameObject()) {
        panels->HidePanel(UIType::BuyBeforeItem, false);
    }
    GameObject::Destroy(&gameObject());
}

void UIBuyGameBeforeItem::OnBuy() {
    GameDataManager* data = GameDataManager::Instance();
    if (data == nullptr || currentPropIndex < 0) return;
    // A balance equal to the price is enough: 400 coins buy a bundle priced at 400 and leave 0.
    if (data->CoinCount() < currentPropPrice) {
        GoToShop();
        return;
    }
    // The booster is the player's whether or not the summary can open.
    if (UIManager* panels = UIManager::Instance()) panels->ShowPanel(UIType::VideoReward);
    AddStock(*data, currentPropIndex, kBundle);
    data->SetCoinCount(data->CoinCount() - currentPropPrice);
    RefreshView();
}

void UIBuyGameBeforeItem::GoToShop() {
    UIManager* panels = UIManager::Instance();
    if (panels == nullptr) return;
    // Outside the level select scene only the shop is opened; this panel is not closed here.
    if (SceneManager::ActiveSceneName() != "LevelSelect") {
        panels->ShowPanel(UIType::Store);
        return;
    }
    // OnClose shows the level info panel again, so that panel has to be hidden after it and not
    // before. OnClose also asks for this object's destruction, so the steps that follow use only
    // locals and statics.
    OnClose();
    panels->HidePanel(UIType::LevelInfo, true);
    panels->ShowPanel(UIType::Store);
    if (auto* tabs = GameObject::FindObjectOfType<UIBottomLevelSelect>()) {
        // Moves the tab bar along with the panel; otherwise it would still count the old tab as
        // current, and leaving the shop would not hide Store.
        tabs->OnToggleClick(UIBottomLevelSelect::kShopTab);
    }
}

void UIBuyGameBeforeItem::OnFree() {
    if (AndroidSDKManager* bridge = AndroidSDKManager::Instance()) {
        (void)bridge->RequestRewardedVideo(kVideoTag);
    }
}

void UIBuyGameBeforeItem::OnVideoCompleted() {
    AndroidSDKManager* bridge = AndroidSDKManager::Instance();
    // indexads tells which offer the video was requested for, so a completion with another tag,
    // such as the 3 of UIBuyLife, pays nothing here.
    if (bridge == nullptr || bridge->indexads != kVideoTag) return;
    bridge->ShowVideo(true, btnFree ? Ref<GameObject>(&btnFree->gameObject()) : Ref<GameObject>{},
                      "", -1);
    Hide();
}

}  // namespace crumble
