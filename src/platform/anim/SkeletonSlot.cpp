/*
 * Puts a skin's part into a slot, replacing any sprite an animation swapped in, while its tint
 * stays.
 */
#include "platform/anim/SkeletonSlot.h"

namespace crumble {

void SkeletonSlot::SetPart(std::shared_ptr<Sprite> sprite, Vector2 offset, int order) {
    setupSprite_ = std::move(sprite);
    sprite_ = setupSprite_;
    offset_ = offset;
    order_ = order;
}

}  // namespace crumble
