/*
 * Dresses slot objects in a skin, moves them by the animation tracks and draws the sprites they
 * show. Build joins the two halves, slots first and then tracks, and runs on waking or when data
 * arrives after that. From then on Step changes the slots, and drawing reads them afresh through
 * VisibleParts, so no list of parts is kept between frames.
 */
#include "platform/anim/SkeletonAnimation.h"

#include "platform/anim/SkeletonData.h"
#include "platform/anim/SkeletonSlot.h"
#include "platform/anim/SpriteQuad.h"
#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"

namespace crumble {

SkeletonAnimation::SkeletonAnimation() = default;

// The skin worn now becomes the copy's initial skin, since its own Build on waking would otherwise
// put back the one the original started with. The awake flag and the tracks are left at their
// defaults.
SkeletonAnimation::SkeletonAnimation(const SkeletonAnimation& other)
    : Drawable(other),
      data_(other.data_),
      initialSkin_(other.skeleton_.skinName().empty() ? other.initialSkin_
                                                      : other.skeleton_.skinName()),
      startingAnimation_(other.startingAnimation_),
      startingLoop_(other.startingLoop_),
      skeleton_(other.skeleton_) {}

void SkeletonAnimation::SetSkeletonData(std::shared_ptr<SkeletonData> data) {
    data_ = std::move(data);
    if (awake_) Build();
}

void SkeletonAnimation::SetStartingAnimation(std::string animation, bool loop) {
    startingAnimation_ = std::move(animation);
    startingLoop_ = loop;
}

void SkeletonAnimation::Awake() {
    awake_ = true;
    Build();
}

void SkeletonAnimation::OnCopied(const CopyMap&) {
    // The copied slot children are this copy's own; find them by name.
    skeleton_.Rebind(gameObject());
}

// Wears initialSkin_, so setting data again on a woken skeleton drops a skin chosen later through
// skeleton(). The tracks are bound before the starting animation is set, because it is looked up
// in the new data.
void SkeletonAnimation::Build() {
    skeleton_.Build(gameObject(), data_, initialSkin_);
    skeleton_.SetToSetupPose();
    state_.Bind(gameObject(), data_);
    if (data_ && !startingAnimation_.empty()) {
        state_.SetAnimation(0, startingAnimation_, startingLoop_);
    }
}

void SkeletonAnimation::Step() {
    state_.Update();
    state_.Apply();
    state_.Dispatch(*this);
}

std::vector<SkeletonAnimation::Part> SkeletonAnimation::VisibleParts() const {
    std::vector<Part> parts;
    for (const SkeletonSlot* slot : skeleton_.DrawOrder()) {
        // A slot without a sprite must drop out here, as the corners below dereference it.
        if (!slot->gameObject().activeInHierarchy() || !slot->sprite() || slot->color().a <= 0) {
            continue;
        }
        parts.push_back({slot->sprite(),
                         SpriteQuad::Corners(*slot->sprite(), slot->transform(), slot->offset()),
                         slot->color()});
    }
    return parts;
}

void SkeletonAnimation::Draw(const DrawContext& context) {
    for (const Part& part : VisibleParts()) {
        SpriteQuad::Draw(context, *part.sprite, part.corners, part.color);
    }
}

}  // namespace crumble
