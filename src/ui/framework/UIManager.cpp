/*
 * Opens pop-up panels by kind and remembers which are open. A request goes from the kind to a
 * template path, then to an instance under the canvas, which is entered in the map before its own
 * Show runs. Every failure on the way returns null and leaves the map untouched.
 */
#include "ui/framework/UIManager.h"

#include <array>

#include "platform/assets/ObjectTemplate.h"
#include "platform/core/GameObject.h"
#include "platform/core/SingleInstance.h"
#include "services/ResMgr.h"
#include "ui/framework/BaseUIPanel.h"

namespace crumble {

namespace {

// Indexed by the numeric value of UIType, so the rows must keep the enum's order; a kind added in
// the middle needs its row at the same place and a larger array size.
constexpr std::array<std::string_view, 19> kPaths = {
    "",                                   // None
    "Prefabs/UI/PanelRaycastMask",        // RaycastMask
    "Prefabs/UI/PanelStore",              // Store
    "Prefabs/UI/PanelBuyLife",            // BuyLife
    "Prefabs/UI/PanelBuyGameBeforeItem",  // BuyBeforeItem
    "Prefabs/UI/PanelLevelInfo",          // LevelInfo
    "Prefabs/UI/PanelQuitGame",           // QuitGame
    "Prefabs/UI/PanelDailyReward",        // DailyReward
    "Prefabs/UI/PanelRank",               // Rank
    "Prefabs/UI/PanelGiftboxTip",         // GiftboxTip
    "Prefabs/UI/PanelGetProps",           // GetProps
    "Prefabs/UI/PanelVideoReward",        // VideoReward
    "",                                   // Discount
    "Prefabs/UI/PanelDiscount0099",       // Discount0099
    "Prefabs/UI/PanelDiscount0499",       // Discount0499
    "Prefabs/UI/PanelDiscount0999",       // Discount0999
    "Prefabs/UI/PanelDiscount1999",       // Discount1999
    "Prefabs/UI/PanelDiscount4999",       // Discount4999
    "Prefabs/UI/PanelDiscount9999",       // Discount9999
};

}  // namespace

std::string_view GetUIPath(UIType type) {
    const auto index = static_cast<std::size_t>(type);
    // A negative value turns into a huge index and fails the same range test as one past the end.
    return index < kPaths.size() ? kPaths[index] : std::string_view{};
}

UIManager* UIManager::Instance() {
    return SingleInstance<UIManager>::Get();
}

void UIManager::Awake() {
    (void)SingleInstance<UIManager>::Claim(*this);
}

void UIManager::OnDestroy() {
    SingleInstance<UIManager>::Release(*this);
}

GameObject* UIManager::ShowAndGetPanel(UIType type) {
    const std::string_view path = GetUIPath(type);
    // GetPanel gives null for a dead Ref, so a kind whose panel destroyed itself can open again
    // without a HidePanel call.
    if (path.empty() || GetPanel(type) != nullptr) return nullptr;
    GameObject* canvas = GameObject::Find(kCanvasName);
    if (canvas == nullptr) return nullptr;
    const auto prefab = ResMgr::Load<ObjectTemplate>(path);
    if (!prefab) return nullptr;
    GameObject* panel = prefab->Instantiate(&canvas->transform());
    if (panel == nullptr) return nullptr;
    if (!panel->activeSelf()) panel->SetActive(true);
    // Entered before Show, so code that Show runs can already find the panel, and a nested request
    // for the same kind is refused.
    dictUIGameObjects[type] = panel;
    if (auto* shown = panel->GetComponent<BaseUIPanel>()) shown->Show();
    return panel;
}

void UIManager::HidePanel(UIType type, bool destroy) {
    const auto entry = dictUIGameObjects.find(type);
    if (entry == dictUIGameObjects.end()) return;
    if (GameObject* panel = entry->second.get(); panel != nullptr && destroy) {
        GameObject::Destroy(panel);
    }
    // Erased even when the panel lives on, so the kind can be opened again while the old panel
    // animates out.
    dictUIGameObjects.erase(entry);
}

GameObject* UIManager::GetPanel(UIType type) const {
    const auto entry = dictUIGameObjects.find(type);
    return entry == dictUIGameObjects.end() ? nullptr : entry->second.get();
}

}  // namespace crumble
