/*
 * Passes calls from the bridge service on to the menu panels. Ensure creates the holder object,
 * Awake claims the single instance and connects it, and the service then calls back through the
 * BridgePanels methods. OpenVideoRewardPanel has to come before the two item calls, which fill the
 * panel it remembered in opened_. A panel or screen that is not there turns the call into a no-op.
 */
#include "ui/menus/MenuBridge.h"

#include "platform/core/GameObject.h"
#include "platform/core/SingleInstance.h"
#include "platform/ui/Button.h"
#include "services/AndroidSDKManager.h"
#include "ui/framework/UIManager.h"
#include "ui/menus/UIRank.h"
#include "ui/menus/UISplash.h"
#include "ui/menus/UIVideoReward.h"

namespace crumble {

MenuBridge* MenuBridge::Instance() {
    return SingleInstance<MenuBridge>::Get();
}

void MenuBridge::Ensure() {
    if (Instance() != nullptr) {
        // Connects again, since AndroidSDKManager may have had no instance at the earlier attempt.
        Instance()->Connect();
        return;
    }
    GameObject* holder = GameObject::Create("MenuBridge");
    GameObject::DontDestroyOnLoad(holder);
    holder->AddComponent<MenuBridge>();
}

void MenuBridge::Awake() {
    // A second copy that fails to claim must not hand itself over in place of the first.
    if (!SingleInstance<MenuBridge>::Claim(*this)) return;
    Connect();
}

// The bridge service may come after the first scene (a test's own order).
void MenuBridge::Start() {
    if (SingleInstance<MenuBridge>::Holds(*this)) Connect();
}

void MenuBridge::OnDestroy() {
    SingleInstance<MenuBridge>::Release(*this);
}

void MenuBridge::Connect() {
    if (AndroidSDKManager* bridge = AndroidSDKManager::Instance()) bridge->SetPanels(*this, *this);
}

bool MenuBridge::OpenVideoRewardPanel() {
    UIManager* panels = UIManager::Instance();
    GameObject* panel = panels == nullptr ? nullptr : panels->ShowAndGetPanel(UIType::VideoReward);
    // Overwritten on failure too, so later item calls cannot fill a panel from an earlier opening.
    opened_ = panel == nullptr ? nullptr : panel->GetComponent<UIVideoReward>();
    return static_cast<bool>(opened_);
}

void MenuBridge::AddVideoRewardItem(VideoRewardType type, int amount) {
    if (opened_) (void)opened_->SetItem(type, amount);
}

void MenuBridge::SetVideoRewardItems(const RewardList& items) {
    if (opened_) opened_->SetItems(items);
}

void MenuBridge::RefreshRankIfOpen() {
    UIManager* panels = UIManager::Instance();
    GameObject* panel = panels == nullptr ? nullptr : panels->GetPanel(UIType::Rank);
    if (auto* rank = panel == nullptr ? nullptr : panel->GetComponent<UIRank>())
        rank->RefreshRank();
}

void MenuBridge::ClearQuitDialogShowing() {
    if (auto* splash = GameObject::FindObjectOfType<UISplash>()) {
        splash->quitNativeDialogShowing = false;
    }
}

void MenuBridge::DisableVideoButton(GameObject& button) {
    // Turned off as well as hidden, so that showing the object again does not by itself make it
    // pressable.
    if (auto* pressable = button.GetComponent<Button>()) pressable->SetInteractable(false);
    button.SetActive(false);
}

}  // namespace crumble
