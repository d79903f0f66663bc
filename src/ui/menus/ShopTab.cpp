/*
 * Acts as a click on the shop tab when a tab bar is found, and otherwise shows the Store panel, or
 * nothing without a UIManager.
 */
#include "ui/menus/ShopTab.h"

#include "platform/core/GameObject.h"
#include "services/UIType.h"
#include "ui/framework/UIManager.h"
#include "ui/menus/UIBottomLevelSelect.h"

namespace crumble {

void OpenShopFromMap() {
    if (auto* tabs = GameObject::FindObjectOfType<UIBottomLevelSelect>()) {
        tabs->OnToggleClick(UIBottomLevelSelect::kShopTab);
        return;
    }
    if (UIManager* panels = UIManager::Instance()) panels->ShowPanel(UIType::Store);
}

}  // namespace crumble
