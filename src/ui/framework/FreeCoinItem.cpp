/*
 * Adds 30 coins to the player's count and schedules the item's removal, which happens even without
 * a data manager.
 */
#include "ui/framework/FreeCoinItem.h"

#include "platform/core/GameObject.h"
#include "services/GameDataManager.h"

namespace crumble {

void FreeCoinItem::GetFreeCoin() {
    if (!AddCoin) return;
    if (GameDataManager* data = GameDataManager::Instance()) {
        data->SetCoinCount(data->CoinCount() + kCoins);
    }
    GameObject::Destroy(&gameObject(), kGoneAfterSeconds);
}

}  // namespace crumble
