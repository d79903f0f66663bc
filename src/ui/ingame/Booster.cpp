/*
 * Decides what a tap on a tool button does and keeps bar and board agreed on the armed tool.
 * Changes of the armed tool pass through Arm, which writes both sides, while the selection effects
 * are handled separately by the buttons. Stock is read afresh at each tap, and the buttons redraw
 * on UI_Refresh or when the pop-up reports changed stocks.
 */
#include "ui/ingame/Booster.h"

#include "board/Board.h"
#include "platform/core/GameObject.h"
#include "services/GameDataManager.h"
#include "services/MessageEvents.h"
#include "ui/ingame/UIBoosterItem.h"
#include "ui/ingame/UINewbieHelp.h"
#include "ui/menus/UIBuyProps.h"

namespace crumble {

void Booster::Awake() {
    board_ = GameObject::FindObjectOfType<Board>();
    if (boosterItems.empty()) {
        for (UIBoosterItem* item : gameObject().GetComponentsInChildren<UIBoosterItem>(true))
            boosterItems.emplace_back(item);
    }
}

// The purchase pop-up stands in the play screen hidden until a tool runs out;
// what it sells shows on the buttons at once.
void Booster::Start() {
    if (!buyPropsUI) {
        buyPropsUI = GameObject::FindObjectOfType<UIBuyProps>(true);
        if (buyPropsUI) buyPropsUI->gameObject().SetActive(false);
    }
    if (buyPropsUI) buyPropsUI->onStocksChanged.AddListener(*this, [this] { RefreshView(); });
    refresh_ =
        MessageCenter::AddListener(MessageEvents::UI_Refresh, *this, [this] { RefreshView(); });
    RefreshView();
}

void Booster::OnDestroy() {
    // Zero means Start has not registered a listener, so there is nothing to remove.
    if (refresh_ != 0) MessageCenter::RemoveListener(MessageEvents::UI_Refresh, refresh_);
    refresh_ = 0;
}

void Booster::RefreshView() {
    for (const Ref<UIBoosterItem>& item : boosterItems)
        if (item) item->RefreshView();
}

void Booster::OnBoosterClick(UIBoosterItem& uIBoosterItem) {
    // Tested before the stock, so an armed tool can be put down even when none is left.
    if (currentOpenBooster.get() == &uIBoosterItem) {
        Disarm();
        return;
    }
    if (inHelp) {
        // Cleared before the call, so if the next help step sets the flag again, that is not
        // undone here.
        inHelp = false;
        if (board_ && board_->newbieHelpUI) board_->newbieHelpUI->NextHelpStep();
    }
    const GameDataManager* data = GameDataManager::Instance();
    // Without a data manager the stock counts as zero, and the tap leads to the purchase pop-up.
    const int stock = data ? data->GetBoosterItemAmount(uIBoosterItem.boosterType) : 0;
    if (stock <= 0) {
        ShowBuyProps(uIBoosterItem.boosterType);
        return;
    }
    Arm(&uIBoosterItem, uIBoosterItem.boosterType);
    // Arm replaces an earlier tool but not its effect, so all effects are cleared before this
    // button's is shown; the other order would hide the new one too.
    DeselectAllBooster();
    uIBoosterItem.Select();
}

void Booster::DeselectAllBooster() {
    for (const Ref<UIBoosterItem>& item : boosterItems)
        if (item) item->Deselect();
}

void Booster::Disarm() {
    Arm(nullptr, BoosterType::None);
    DeselectAllBooster();
}

void Booster::ShowBuyProps(BoosterType type) {
    if (buyPropsUI) buyPropsUI->Show(type);
}

// The board reads the armed tool on every tap, so it learns of each change.
void Booster::Arm(UIBoosterItem* item, BoosterType type) {
    currentOpenBooster = item;
    // A null item forces None whatever type is passed, which keeps the two fields in step.
    boosterType = item ? type : BoosterType::None;
    if (board_) board_->boosterType = boosterType;
}

}  // namespace crumble
