/*
 * Turns the Escape key into one action on whatever is open. Update polls the key, and OnEscape
 * asks TopPanel for the front panel, then picks between the quit question, the tab bar and the
 * panel's own OnClose. Nothing is stored between presses.
 */
#include "ui/menus/UIMenuKeys.h"

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "ui/framework/BaseUIPanel.h"
#include "ui/framework/UIManager.h"
#include "ui/menus/UIBottomLevelSelect.h"

namespace crumble {

namespace {

bool IsTabPage(UIType kind) {
    return kind == UIType::Store || kind == UIType::Rank;
}

}  // namespace

// Panels open under the panel canvas, each after the ones before it, so the
// last open child is the one on top.
BaseUIPanel* UIMenuKeys::TopPanel() {
    const UIManager* panels = UIManager::Instance();
    const GameObject* canvas = GameObject::Find(UIManager::kCanvasName);
    if (panels == nullptr || canvas == nullptr) return nullptr;
    const Transform& under = canvas->transform();
    for (int index = under.childCount() - 1; index >= 0; --index) {
        GameObject& child = under.GetChild(index)->gameObject();
        auto* panel = child.GetComponent<BaseUIPanel>();
        // The registry must name this very object for its type, so an active child that it does
        // not hold is passed over and the search goes on below it.
        if (panel != nullptr && child.activeInHierarchy() &&
            panels->GetPanel(panel->GetUIType()) == &child)
            return panel;
    }
    return nullptr;
}

void UIMenuKeys::OnEscape() {
    BaseUIPanel* top = TopPanel();
    if (top == nullptr) {
        if (UIManager* panels = UIManager::Instance()) panels->ShowPanel(UIType::QuitGame);
        return;
    }
    auto* tabs = GameObject::FindObjectOfType<UIBottomLevelSelect>();
    // Store and Rank leave through the tab bar's map tab; when the scene has no tab bar they fall
    // through to OnClose like other panels.
    if (tabs != nullptr && IsTabPage(top->GetUIType())) {
        tabs->OnToggleClick(UIBottomLevelSelect::kMapTab);
        return;
    }
    top->OnClose();
}

void UIMenuKeys::Update() {
    if (Input::GetKeyDown(Key::Escape)) OnEscape();
}

}  // namespace crumble
