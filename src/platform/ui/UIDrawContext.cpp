/*
 * Maps a graphic's local geometry to renderer pixels, skips what cannot be seen and passes the
 * rest to the renderer. Begin must run for each graphic before it draws, since it sets the
 * mapping, alpha and clip that the later calls use. The clip reaches the renderer just before
 * something is drawn, and is not sent again while unchanged. Renderer and canvas are held by
 * pointer and must outlive the context.
 */
#include "platform/ui/UIDrawContext.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/render/Sprite.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace crumble {
namespace {

bool Overlaps(const Rect& a, const Rect& b) {
    // Strict comparisons: rectangles that merely share an edge do not overlap.
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

// An upright rectangle in one colour: filled, which the software renderer
// does far faster than the same two triangles.
bool IsPlainRectangle(const Renderer::Vertex (&p)[4]) {
    constexpr float kFlat = 0.01f;
    const bool upright = std::abs(p[1].position.y - p[0].position.y) < kFlat &&
                         std::abs(p[2].position.x - p[1].position.x) < kFlat &&
                         std::abs(p[3].position.y - p[2].position.y) < kFlat &&
                         std::abs(p[0].position.x - p[3].position.x) < kFlat;
    return upright && p[0].color == p[1].color && p[0].color == p[2].color &&
           p[0].color == p[3].color;
}

}  // namespace

UIDrawContext::UIDrawContext(Renderer& renderer, const Canvas& canvas)
    : renderer_(&renderer),
      canvas_(&canvas),
      pixelsPerCanvasUnit_(canvas.scaleFactor() * renderer.pixelScale()) {}

UIDrawContext::~UIDrawContext() {
    // Leaves the renderer unclipped for whoever draws next, if this context has set a clip at all.
    if (clipApplied_) renderer_->SetClip(std::nullopt);
}

void UIDrawContext::Begin(Graphic& graphic, float groupAlpha, std::optional<Rect> clip) {
    alpha_ = groupAlpha;
    const Transform& t = graphic.transform();
    const auto height = static_cast<float>(renderer_->height());
    auto toPixels = [&](Vector3 local) {
        const Vector2 screen = canvas_->WorldToScreenPoint(t.TransformPoint(local));
        // Screen y runs up and renderer y down: in a height of 1080, y 100 becomes 980.
        return Vector2{screen.x, height - screen.y};
    };
    // Three mapped points describe the whole transform, rotation and scale included, so ToPixels
    // needs no matrix per vertex. This holds as long as the mapping is affine.
    origin_ = toPixels({0, 0, 0});
    axisX_ = toPixels({1, 0, 0}) - origin_;
    axisY_ = toPixels({0, 1, 0}) - origin_;
    const float perUnit =
        std::max(axisX_.magnitude(), axisY_.magnitude()) * renderer_->pixelScale();
    // The size relative to the plain canvas scale goes through RasterStep; a canvas scale of zero
    // would make that a division by zero, so the raw value is used.
    rasterScale_ = pixelsPerCanvasUnit_ > 0
                       ? pixelsPerCanvasUnit_ * Sprite::RasterStep(perUnit / pixelsPerCanvasUnit_)
                       : perUnit;
    clipPixels_.reset();
    if (clip)
        clipPixels_ = Rect{clip->x, height - (clip->y + clip->height), clip->width, clip->height};
}

Renderer::Vertex UIDrawContext::ToPixels(const UIVertex& v) const {
    Color color = v.color;
    color.a *= alpha_;
    return {origin_ + axisX_ * v.position.x + axisY_ * v.position.y, color, v.uv};
}

bool UIDrawContext::Culled(std::span<const Renderer::Vertex> vertices) const {
    // Needs at least one vertex. The test uses the bounding box, so a slanted shape may be kept
    // though none of it shows, but a visible one is not dropped.
    float left = vertices[0].position.x, right = left;
    float top = vertices[0].position.y, bottom = top;
    for (const Renderer::Vertex& v : vertices) {
        left = std::min(left, v.position.x);
        right = std::max(right, v.position.x);
        top = std::min(top, v.position.y);
        bottom = std::max(bottom, v.position.y);
    }
    return Hidden({left, top, right - left, bottom - top});
}

bool UIDrawContext::Hidden(const Rect& bounds) const {
    const Rect screen{0, 0, static_cast<float>(renderer_->width()),
                      static_cast<float>(renderer_->height())};
    if (!Overlaps(bounds, screen)) return true;
    return clipPixels_ && !Overlaps(bounds, *clipPixels_);
}

// Lets a caller test a local rectangle before building geometry, under the mapping and clip of the
// last Begin.
bool UIDrawContext::Outside(const Rect& local) const {
    const UIVertex corners[4] = {{{local.x, local.y}, {}, {}},
                                 {{local.x + local.width, local.y}, {}, {}},
                                 {{local.x + local.width, local.y + local.height}, {}, {}},
                                 {{local.x, local.y + local.height}, {}, {}}};
    const Renderer::Vertex pixels[4] = {ToPixels(corners[0]), ToPixels(corners[1]),
                                        ToPixels(corners[2]), ToPixels(corners[3])};
    return Culled(pixels);
}

void UIDrawContext::ClearClip() {
    clipPixels_.reset();
    // Sent at once, not with the next draw.
    ApplyClip();
}

void UIDrawContext::ApplyClip() {
    // clipApplied_ tells "nothing sent yet" from "no clip sent", as both leave appliedClip_ empty.
    if (clipApplied_ && appliedClip_ == clipPixels_) return;
    renderer_->SetClip(clipPixels_);
    appliedClip_ = clipPixels_;
    clipApplied_ = true;
}

void UIDrawContext::DrawQuad(const Texture* texture, const UIVertex (&corners)[4]) {
    Renderer::Vertex pixels[4] = {ToPixels(corners[0]), ToPixels(corners[1]), ToPixels(corners[2]),
                                  ToPixels(corners[3])};
    if (Culled(pixels)) return;
    // The renderer finds an upright quad (its fast copy) by its first edge
    // lying flat: go round the other way when the first edge stands up.
    const Vector2 first = pixels[1].position - pixels[0].position;
    const Vector2 last = pixels[3].position - pixels[0].position;
    // Text's corners start up the left edge, so the first edge is upright and the last lies flat:
    // corners 1 and 3 trade places. Corners 0 and 2 stay opposite, and each vertex keeps its own
    // uv, so the picture is the same.
    if (std::abs(first.y) > std::abs(last.y)) std::swap(pixels[1], pixels[3]);
    ApplyClip();
    if (!texture && IsPlainRectangle(pixels)) {
        const Vector2 a = pixels[0].position, c = pixels[2].position;
        // Opaque, it simply replaces what is there: no blending per pixel.
        const Color color = pixels[0].color;
        // Corners 0 and 2 may lie either way round, so minimum and absolute difference give the
        // rectangle. The alpha already includes the group's, so an opaque colour in a half-faded
        // group is blended.
        renderer_->FillRect(
            {std::min(a.x, c.x), std::min(a.y, c.y), std::abs(c.x - a.x), std::abs(c.y - a.y)},
            color, color.a >= 1 ? Renderer::Blend::Replace : Renderer::Blend::Alpha);
        return;
    }
    renderer_->DrawQuad(texture, pixels);
}

void UIDrawContext::DrawTriangles(const Texture* texture, std::span<const UIVertex> vertices,
                                  std::span<const int> indices) {
    // Culled reads the first vertex, so an empty list has to stop here; fewer than three indices
    // make no triangle.
    if (vertices.empty() || indices.size() < 3) return;
    // The buffer is reused between calls, which spares an allocation per draw once it has grown.
    scratch_.clear();
    for (const UIVertex& v : vertices) scratch_.push_back(ToPixels(v));
    if (Culled(scratch_)) return;
    ApplyClip();
    renderer_->DrawTriangles(texture, scratch_, indices);
}

}  // namespace crumble
