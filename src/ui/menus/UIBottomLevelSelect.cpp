/*
 * Moves the map between its tabs. A tap on a tab's button reaches OnToggleClick, which lights that
 * tab, hides the panel of the tab being left and shows the panel of the new one.
 * currentToogleIndex carries the state from one call to the next.
 */
#include "ui/menus/UIBottomLevelSelect.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "services/UIType.h"
#include "ui/framework/ExToggle.h"
#include "ui/framework/UIManager.h"

namespace crumble {

namespace {

UIType PanelOfTab(int index) {
    if (index == UIBottomLevelSelect::kShopTab) return UIType::Store;
    if (index == UIBottomLevelSelect::kRankTab) return UIType::Rank;
    return UIType::None;
}

}  // namespace

void UIBottomLevelSelect::Awake() {
    if (Canvas* canvas = GetComponent<Canvas>()) canvas->SetSortingOrder(50);
    // Each tab's button selects its tab.
    for (std::size_t index = 0; index < toggles.size(); ++index) {
        if (!toggles[index]) continue;
        if (Button* button = toggles[index]->GetComponent<Button>()) {
            button->onClick().AddListener(
                *this, [this, index] { OnToggleClick(static_cast<int>(index)); });
        }
    }
}

void UIBottomLevelSelect::OnToggleClick(int index) {
    // A tap on the current tab stops here, so its panel is not closed and opened again.
    if (index == currentToogleIndex) return;
    for (const Ref<ExToggle>& toggle : toggles) {
        if (toggle) toggle->ToggleOff();
    }
    if (index >= 0 && index < static_cast<int>(toggles.size()) && toggles[index]) {
        toggles[index]->ToggleOn();
    }
    UIManager* panels = UIManager::Instance();
    // The index still names the tab being left, so it may be overwritten only after this hide.
    // From shop (0) to leaderboard (2), Store is hidden, then Rank is shown.
    if (panels != nullptr && PanelOfTab(currentToogleIndex) != UIType::None) {
        panels->HidePanel(PanelOfTab(currentToogleIndex), true);
    }
    currentToogleIndex = index;
    if (panels != nullptr && PanelOfTab(index) != UIType::None)
        panels->ShowPanel(PanelOfTab(index));
}

}  // namespace crumble
