#pragma once

#include <array>
#include <memory>

#include "platform/core/Math.h"
#include "platform/render/Drawable.h"
#include "platform/render/Sprite.h"
#include "platform/tween/ColorTweenable.h"

namespace crumble {

// Draws a sprite at its object's transform: placed by the sprite's pivot,
// turned, scaled and flipped with the object, tinted by a colour whose alpha
// fades it. Sorting is the drawable's (Drawable.h).
class SpriteRenderer : public Drawable, public ColorTweenable {
public:
    SpriteRenderer();

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }

    Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    Color GetTweenColor() const override { return color_; }
    void SetTweenColor(Color color) override { color_ = color; }
    bool flipX() const { return flipX_; }
    void SetFlipX(bool flip) { flipX_ = flip; }
    bool flipY() const { return flipY_; }
    void SetFlipY(bool flip) { flipY_ = flip; }

    // The sprite's four corners in world space, counter-clockwise from the bottom-left.
    std::array<Vector3, 4> WorldCorners() const;

    bool HasContent() const override { return sprite_ != nullptr; }
    void Draw(const DrawContext& context) override;

private:
    std::shared_ptr<Sprite> sprite_;
    Color color_ = Color::white();
    bool flipX_ = false;
    bool flipY_ = false;
};

}  // namespace crumble
