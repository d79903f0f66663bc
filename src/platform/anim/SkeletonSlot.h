#pragma once

#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/tween/ColorTweenable.h"

namespace crumble {

class Sprite;

// One part of a skeleton: a child object of the SkeletonAnimation named after
// its slot. Its transform is what animations move (the "bone"); the part's
// picture sits at the skin's offset within it. The skeleton draws its slots
// itself, in slot order, so a slot is plain data.
class SkeletonSlot : public Component, public ColorTweenable {
public:
    SkeletonSlot() { SkipUpdates(); }
    SkeletonSlot(const SkeletonSlot& other) = default;

    // --- what the current skin puts here ---
    const std::shared_ptr<Sprite>& setupSprite() const { return setupSprite_; }
    Vector2 offset() const { return offset_; }
    int order() const { return order_; }
    void SetPart(std::shared_ptr<Sprite> sprite, Vector2 offset, int order);

    // --- what is shown now (animations swap the sprite and tint it) ---
    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
    Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    Color GetTweenColor() const override { return color_; }
    void SetTweenColor(Color color) override { color_ = color; }

private:
    std::shared_ptr<Sprite> setupSprite_;
    std::shared_ptr<Sprite> sprite_;
    Vector2 offset_;
    int order_ = 0;
    Color color_ = Color::white();
};

}  // namespace crumble
