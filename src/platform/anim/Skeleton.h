#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/SkeletonSlot.h"
#include "platform/core/Ref.h"

namespace crumble {

class GameObject;
class SkeletonData;

// The pose of one skeleton: which skin it wears and its slots, each a child
// object of the skeleton's object named after the slot (SkeletonSlot.h).
// Animations move the slots' transforms and tint and swap their sprites; the
// setup pose is the skin's parts at rest.
class Skeleton {
public:
    // --- building (SkeletonAnimation does this) ---
    // Makes or finds one slot child per slot the data names, then wears the skin.
    void Build(GameObject& owner, std::shared_ptr<SkeletonData> data, std::string_view skin);
    // Finds the slot children again under `owner` (after the object was copied).
    void Rebind(GameObject& owner);

    const std::shared_ptr<SkeletonData>& data() const { return data_; }
    const std::string& skinName() const { return skin_; }

    // --- skins ---
    // Swaps every slot's part for the skin's at once; an unknown skin is
    // logged and changes nothing.
    bool SetSkin(std::string_view skin);

    // --- setup pose ---
    // Colours white, sprites the skin's, every slot shown, drawing in slot order.
    void SetSlotsToSetupPose();
    // Every slot's transform back to where the skin put it: no move, turn or scale.
    void SetBonesToSetupPose();
    void SetToSetupPose() {
        SetBonesToSetupPose();
        SetSlotsToSetupPose();
    }

    // --- slots ---
    SkeletonSlot* FindSlot(std::string_view name) const;
    // The slots that have a part in the skin, lowest order first.
    std::vector<SkeletonSlot*> DrawOrder() const;

private:
    std::string OwnerName() const;

    Ref<GameObject> owner_;
    std::shared_ptr<SkeletonData> data_;
    std::string skin_;
    std::vector<Ref<SkeletonSlot>> slots_;      // one per slot name of the data
    std::vector<Ref<SkeletonSlot>> drawOrder_;  // the skin's, in slot order
};

}  // namespace crumble
