/*
 * Turns a sprite, or a plain colour, into textured triangles for the draw context. Draw picks the
 * path by type, PictureTexture has the sprite rasterised at the pixel size needed, and
 * ImageGeometry supplies the corners. The override sprite, when set, replaces the normal one both
 * for drawing and for measuring.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/RectTransform.h"

namespace crumble {

const std::shared_ptr<Sprite>& Image::activeSprite() const {
    return overrideSprite_ ? overrideSprite_ : sprite_;
}

void Image::SetPixelsPerUnitMultiplier(float multiplier) {
    // NativeSize and DrawSliced divide by this, so it must stay above zero.
    pixelsPerUnitMultiplier_ = std::max(0.01f, multiplier);
    MarkLayoutChanged();
}

void Image::SetFillAmount(float amount) {
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

Vector2 Image::NativeSize() const {
    const std::shared_ptr<Sprite>& sprite = activeSprite();
    // A picture 200 pixels wide at multiplier 2 measures 100 units; no picture measures (0, 0).
    return sprite ? sprite->pixelSize() / pixelsPerUnitMultiplier_ : Vector2{};
}

void Image::SetNativeSize() {
    if (!activeSprite()) return;
    RectTransform& rect = rectTransform();
    // Bringing the anchors together removes any stretch with the parent, so the size delta alone
    // is the size.
    rect.SetAnchorMax(rect.anchorMin());
    rect.SetSizeDelta(NativeSize());
}

Vector2 Image::PreferredSize() {
    return NativeSize();
}

// The picture rasterised for `size` units of this image's space.
const Texture* Image::PictureTexture(UIDrawContext& context, Vector2 size) const {
    const std::shared_ptr<Sprite>& sprite = activeSprite();
    if (!sprite) return nullptr;
    const auto w = static_cast<int>(std::lround(size.x * context.rasterScale()));
    const auto h = static_cast<int>(std::lround(size.y * context.rasterScale()));
    // Null also stands for a size that rounds to no pixels, so callers must tell this from having
    // no sprite.
    if (w <= 0 || h <= 0) return nullptr;
    return sprite->TextureFor(context.renderer(), w, h);
}

void Image::Draw(UIDrawContext& context) {
    const Color color = vertexColor();
    if (color.a <= 0) return;
    Rect rect = rectTransform().rect();
    if (rect.width <= 0 || rect.height <= 0) return;
    // Slicing needs the picture's pixel size for its border, so an image without a sprite goes on
    // to the plain quad. DrawSliced relies on this check and uses the sprite unchecked.
    if (type_ == Type::Sliced && activeSprite()) {
        DrawSliced(context, rect, color);
        return;
    }
    // Fitting comes before the fill, so a fill amount is measured on the fitted picture and not on
    // the empty margins.
    if (preserveAspect_ && activeSprite() && type_ != Type::Sliced) {
        rect = ImageGeometry::PreserveAspect(rect, activeSprite()->pixelSize(),
                                             rectTransform().pivot());
    }
    if (type_ == Type::Filled) {
        DrawFilled(context, rect, color);
        return;
    }
    const Texture* texture = PictureTexture(context, {rect.width, rect.height});
    // Without a sprite a null texture means a plain colour. With one it means there is no picture
    // to show, and drawing on would leave a solid block.
    if (activeSprite() && !texture) return;
    const ImageGeometry::Quad quad = ImageGeometry::Simple(rect, color);
    const UIVertex corners[4] = {quad[0], quad[1], quad[2], quad[3]};
    context.DrawQuad(texture, corners);
}

void Image::DrawSliced(UIDrawContext& context, Rect rect, Color color) const {
    const Vector2 native = NativeSize();
    const Vector2 pixels = activeSprite()->pixelSize();
    // Rasterised at its own size, so the corners show pixel for pixel.
    const Texture* texture = PictureTexture(context, native);
    if (!texture || pixels.x <= 0 || pixels.y <= 0) return;
    const float scale = 1 / pixelsPerUnitMultiplier_;
    // The border is needed twice, in canvas units for positions and as a fraction of the picture
    // for texture coordinates: 10 pixels of a 100 pixel picture at multiplier 2 are 5 units and
    // 0.1.
    const Border local{border_.left * scale, border_.bottom * scale, border_.right * scale,
                       border_.top * scale};
    const Border uv{border_.left / pixels.x, border_.bottom / pixels.y, border_.right / pixels.x,
                    border_.top / pixels.y};
    for (const ImageGeometry::Quad& quad : ImageGeometry::Sliced(rect, local, uv, color)) {
        const UIVertex corners[4] = {quad[0], quad[1], quad[2], quad[3]};
        context.DrawQuad(texture, corners);
    }
}

void Image::DrawFilled(UIDrawContext& context, Rect rect, Color color) const {
    if (fillAmount_ <= 0) return;
    const Texture* texture = PictureTexture(context, {rect.width, rect.height});
    if (activeSprite() && !texture) return;
    // A swept shape has a varying number of corners and goes out as a triangle list, while a
    // straight cut is still one quad.
    if (fillMethod_ == FillMethod::Radial360) {
        std::vector<UIVertex> vertices;
        std::vector<int> indices;
        ImageGeometry::FilledRadial(rect, fillOrigin_, fillClockwise_, fillAmount_, color, vertices,
                                    indices);
        context.DrawTriangles(texture, vertices, indices);
        return;
    }
    const ImageGeometry::Quad quad = ImageGeometry::FilledLinear(
        rect, fillMethod_ == FillMethod::Horizontal, fillOrigin_, fillAmount_, color);
    const UIVertex corners[4] = {quad[0], quad[1], quad[2], quad[3]};
    context.DrawQuad(texture, corners);
}

}  // namespace crumble
