/*
 * Marks its object to survive scene loads and hides the banner on waking; the overlay then stays
 * until Close destroys it.
 */
#include "ui/framework/UICanvasLoading.h"

#include "platform/core/GameObject.h"
#include "services/AndroidSDKManager.h"

namespace crumble {

void UICanvasLoading::Awake() {
    GameObject::DontDestroyOnLoad(&gameObject());
    if (AndroidSDKManager* bridge = AndroidSDKManager::Instance()) bridge->HideBanner();
}

void UICanvasLoading::Close() {
    GameObject::DestroyImmediate(&gameObject());
}

}  // namespace crumble
