/*
 * Switches a calendar day between its covered and its reached look. Open has to come after Awake,
 * because Awake finds the pictures that Open changes.
 */
#include "ui/menus/UIDailyRewardItem.h"

#include <string_view>

#include "platform/core/GameObject.h"

namespace crumble {

namespace {

Ref<GameObject> ChildObject(const Transform& root, std::string_view path) {
    Transform* child = root.Find(path);
    // A missing child gives an empty Ref, which SetShown skips, so an item lacking a picture still
    // works.
    return child == nullptr ? Ref<GameObject>{} : Ref<GameObject>(&child->gameObject());
}

void SetShown(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

void UIDailyRewardItem::Awake() {
    imageFG = ChildObject(transform(), "ImageFG");
    imageComplete = ChildObject(transform(), "ImageComplete");
    effect_glow = ChildObject(transform(), "effect_glow");
    SetShown(imageFG, true);
    SetShown(imageComplete, false);
    SetShown(effect_glow, false);
}

void UIDailyRewardItem::Open(bool isToday) {
    SetShown(imageFG, false);
    SetShown(imageComplete, true);
    if (isToday) SetShown(effect_glow, true);
}

}  // namespace crumble
