/*
 * Dresses a game object as a skeleton: one child object for each slot in the data, filled with the
 * parts of the skin being worn. Build makes or reuses the children and then calls SetSkin, which
 * gives out the parts and records the draw order. Rebind points an existing skeleton at another
 * owner's children by name. Slots are held as Refs that may become empty, so each loop over them
 * tests before use.
 */
#include "platform/anim/Skeleton.h"

#include <algorithm>

#include "platform/anim/SkeletonData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace crumble {
namespace {

SkeletonSlot* SlotChild(const GameObject& owner, const std::string& name) {
    for (const Transform* child : owner.transform().children()) {
        // A child waiting to be destroyed is passed over, so a rebuild does not adopt a slot that
        // is about to go.
        if (child->gameObject().name() != name || child->gameObject().destroyPending()) continue;
        if (auto* slot = child->gameObject().GetComponent<SkeletonSlot>()) return slot;
    }
    return nullptr;
}

}  // namespace

std::string Skeleton::OwnerName() const {
    return owner_ ? owner_->name() : std::string("?");
}

void Skeleton::Build(GameObject& owner, std::shared_ptr<SkeletonData> data, std::string_view skin) {
    owner_ = &owner;
    data_ = std::move(data);
    const std::vector<std::string> names = data_ ? data_->SlotNames() : std::vector<std::string>();
    // Slots that only a skeleton worn before had go with it.
    for (const Ref<SkeletonSlot>& slot : slots_) {
        // A slot component that sits on the owner itself is left alone, because destroying its
        // object would destroy the owner.
        if (!slot || &slot->transform() == &owner.transform()) continue;
        if (std::find(names.begin(), names.end(), slot->gameObject().name()) == names.end()) {
            GameObject::Destroy(&slot->gameObject());
        }
    }
    slots_.clear();
    drawOrder_.clear();
    skin_.clear();
    if (!data_) return;
    for (const std::string& name : names) {
        // Children whose names match are reused, so changing to data with the same slots keeps the
        // objects and whatever hangs from them.
        SkeletonSlot* slot = SlotChild(owner, name);
        if (!slot)
            slot = GameObject::Create(name, &owner.transform())->AddComponent<SkeletonSlot>();
        slots_.emplace_back(slot);
    }
    if (!skin.empty() && SetSkin(skin)) return;  // an unknown one is logged
    // The fallback is "default", or else the first skin listed, so the data must have at least one
    // skin.
    SetSkin(data_->HasSkin("default") ? std::string("default") : data_->SkinNames().front());
}

void Skeleton::Rebind(GameObject& owner) {
    owner_ = &owner;
    for (Ref<SkeletonSlot>& slot : slots_) {
        // The old slot's name is the key to its counterpart under the new owner.
        if (slot) slot = SlotChild(owner, slot->gameObject().name());
    }
    // Wearing the same skin again rebuilds drawOrder_, which would otherwise still refer to the
    // former slots.
    SetSkin(skin_);
}

bool Skeleton::SetSkin(std::string_view skin) {
    if (!data_) {
        Log::Error("skeleton of '", OwnerName(), "' has no data; cannot wear the skin '", skin,
                   "'");
        return false;
    }
    if (!data_->HasSkin(skin)) {
        Log::Error("skeleton of '", OwnerName(), "': no skin '", skin, "' in ", data_->name());
        return false;
    }
    skin_ = std::string(skin);
    const std::vector<SkeletonData::Part> parts = data_->PartsOf(skin);
    drawOrder_.clear();
    // Every slot is emptied first, so one that the new skin does not fill shows nothing left over
    // from the old skin.
    for (const Ref<SkeletonSlot>& slot : slots_) {
        if (slot) slot->SetPart(nullptr, {}, 0);
    }
    for (const SkeletonData::Part& part : parts) {
        SkeletonSlot* slot = FindSlot(part.slot);
        if (!slot) continue;
        slot->SetPart(part.sprite, part.offset, part.order);
        // Follows the order in which PartsOf lists the parts, not the order of slots_.
        drawOrder_.emplace_back(slot);
    }
    return true;
}

void Skeleton::SetSlotsToSetupPose() {
    for (const Ref<SkeletonSlot>& slot : slots_) {
        if (!slot) continue;
        slot->SetColor(Color::white());
        slot->SetSprite(slot->setupSprite());
        // Slots that were switched off come back too, so the whole skin shows again. Positions are
        // left to SetBonesToSetupPose.
        if (!slot->gameObject().activeSelf()) slot->gameObject().SetActive(true);
    }
}

void Skeleton::SetBonesToSetupPose() {
    for (const Ref<SkeletonSlot>& slot : slots_) {
        if (!slot) continue;
        Transform& t = slot->transform();
        // A slot's rest pose is no offset, no turn and a scale of one relative to its parent.
        t.SetLocalPosition({});
        t.SetLocalEulerAngles({});
        t.SetLocalScale(Vector3::one());
    }
}

SkeletonSlot* Skeleton::FindSlot(std::string_view name) const {
    for (const Ref<SkeletonSlot>& slot : slots_) {
        if (slot && slot->gameObject().name() == name) return slot.get();
    }
    return nullptr;
}

// Destroyed slots are left out, so the result may be shorter than the skin's list of parts. The
// pointers are not owned by the caller.
std::vector<SkeletonSlot*> Skeleton::DrawOrder() const {
    std::vector<SkeletonSlot*> order;
    for (const Ref<SkeletonSlot>& slot : drawOrder_) {
        if (slot) order.push_back(slot.get());
    }
    return order;
}

}  // namespace crumble
