/*
 * The shared life of a panel: it wires an optional close button, redraws on the refresh message,
 * and closes through the registry by its kind.
 */
#include "ui/framework/BaseUIPanel.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "services/MessageEvents.h"
#include "ui/framework/UIManager.h"

namespace crumble {

void BaseUIPanel::Awake() {
    Transform* close = transform().Find(kCloseButtonPath);
    if (close == nullptr) return;
    btnClose = close->gameObject().GetComponent<Button>();
    if (!btnClose) return;
    btnClose->onClick().AddListener(*this, [this] { OnClose(); });
}

void BaseUIPanel::Start() {
    refresh_ =
        MessageCenter::AddListener(MessageEvents::UI_Refresh, *this, [this] { RefreshView(); });
    subscribed_ = true;
}

void BaseUIPanel::OnClose() {
    if (UIManager* registry = UIManager::Instance()) registry->HidePanel(GetUIType(), true);
}

void BaseUIPanel::OnDestroy() {
    // A panel destroyed before Start has no subscription to give back.
    if (subscribed_) MessageCenter::RemoveListener(MessageEvents::UI_Refresh, refresh_);
    subscribed_ = false;
    if (UIManager* registry = UIManager::Instance()) {
        const UIType kind = GetUIType();
        // Only the panel registered for its kind is hidden; otherwise a dying panel would hide
        // another that had taken its place.
        if (registry->GetPanel(kind) == &gameObject()) registry->HidePanel(kind, false);
    }
    OnDestroyedEvent.Invoke();
}

}  // namespace crumble
