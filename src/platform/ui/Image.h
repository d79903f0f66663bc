#pragma once

#include <memory>

#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ImageGeometry.h"

namespace crumble {

// A picture, or a plain colour without one, over the object's rectangle.
//   Simple  the picture stretched over the rectangle (or fitted, keeping its
//           aspect, with preserveAspect)
//   Sliced  a nine-patch: the border (in the picture's pixels, left, bottom,
//           right, top) keeps its size while the middle stretches
//   Filled  only fillAmount of it, cut straight from a side (Horizontal,
//           Vertical) or swept around the centre (Radial360, clockwise or not)
// One pixel of the picture is one canvas unit, over pixelsPerUnitMultiplier.
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // fillOrigin values for each method.
    enum OriginHorizontal { Left = 0, Right = 1 };
    enum OriginVertical { Bottom = 0, Top = 1 };
    enum Origin360 { Radial360Bottom = 0, Radial360Right = 1, Radial360Top = 2, Radial360Left = 3 };
    using Border = ImageGeometry::Edges;

    Image() = default;

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite) {
        sprite_ = std::move(sprite);
        MarkLayoutChanged();
    }
    // Shown instead of the sprite while set (a button's pressed picture).
    const std::shared_ptr<Sprite>& overrideSprite() const { return overrideSprite_; }
    void SetOverrideSprite(std::shared_ptr<Sprite> sprite) {
        overrideSprite_ = std::move(sprite);
        MarkLayoutChanged();
    }
    const std::shared_ptr<Sprite>& activeSprite() const;

    Type type() const { return type_; }
    void SetType(Type type) {
        type_ = type;
        MarkLayoutChanged();
    }
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool on) {
        preserveAspect_ = on;
        MarkLayoutChanged();
    }
    Border border() const { return border_; }
    void SetBorder(Border pixels) {
        border_ = pixels;
        MarkLayoutChanged();
    }
    float pixelsPerUnitMultiplier() const { return pixelsPerUnitMultiplier_; }
    void SetPixelsPerUnitMultiplier(float multiplier);

    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method) { fillMethod_ = method; }
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin) { fillOrigin_ = origin; }
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool on) { fillClockwise_ = on; }

    // Sizes the rectangle to the picture.
    void SetNativeSize();
    Vector2 PreferredSize() override;

    void Draw(UIDrawContext& context) override;

private:
    Vector2 NativeSize() const;
    const Texture* PictureTexture(UIDrawContext& context, Vector2 size) const;
    void DrawSliced(UIDrawContext& context, Rect rect, Color color) const;
    void DrawFilled(UIDrawContext& context, Rect rect, Color color) const;

    std::shared_ptr<Sprite> sprite_;
    std::shared_ptr<Sprite> overrideSprite_;
    Type type_ = Type::Simple;
    bool preserveAspect_ = false;
    Border border_;
    float pixelsPerUnitMultiplier_ = 1;
    FillMethod fillMethod_ = FillMethod::Radial360;
    int fillOrigin_ = 0;
    float fillAmount_ = 1;
    bool fillClockwise_ = true;
};

}  // namespace crumble
