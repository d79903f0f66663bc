#include "platform/ui/UIDrawContext.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace crumble {
namespace {

// Scales of a graphic against its canvas, in steps: half octaves going up,
// octaves going down, exact at 1 (the software renderer's fast path).
float RasterStep(float scale) {
    if (scale <= 0) return 0;
    if (scale > 1) return std::pow(std::sqrt(2.0f), std::ceil(2 * std::log2(scale) - 1e-4f));
    if (scale >= 0.5f) return 1;
    return std::pow(2.0f, std::ceil(std::log2(scale)));
}

bool Overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

}  // namespace

UIDrawContext::UIDrawContext(Renderer& renderer, const Canvas& canvas)
    : renderer_(&renderer),
      canvas_(&canvas),
      pixelsPerCanvasUnit_(canvas.scaleFactor() * renderer.pixelScale()) {}

UIDrawContext::~UIDrawContext() {
    if (clipApplied_) renderer_->SetClip(std::nullopt);
}

void UIDrawContext::Begin(Graphic& graphic, float groupAlpha, std::optional<Rect> clip) {
    alpha_ = groupAlpha;
    const Transform& t = graphic.transform();
    const auto height = static_cast<float>(renderer_->height());
    auto toPixels = [&](Vector3 local) {
        const Vector2 screen = canvas_->WorldToScreenPoint(t.TransformPoint(local));
        return Vector2{screen.x, height - screen.y};
    };
    origin_ = toPixels({0, 0, 0});
    axisX_ = toPixels({1, 0, 0}) - origin_;
    axisY_ = toPixels({0, 1, 0}) - origin_;
    const float perUnit = std::max(axisX_.magnitude(), axisY_.magnitude()) * renderer_->pixelScale();
    rasterScale_ = pixelsPerCanvasUnit_ > 0
                       ? pixelsPerCanvasUnit_ * RasterStep(perUnit / pixelsPerCanvasUnit_)
                       : perUnit;
    clipPixels_.reset();
    if (clip) clipPixels_ = Rect{clip->x, height - (clip->y + clip->height), clip->width, clip->height};
}

Renderer::Vertex UIDrawContext::ToPixels(const UIVertex& v) const {
    Color color = v.color;
    color.a *= alpha_;
    return {origin_ + axisX_ * v.position.x + axisY_ * v.position.y, color, v.uv};
}

bool UIDrawContext::Culled(std::span<const Renderer::Vertex> vertices) const {
    float left = vertices[0].position.x, right = left;
    float top = vertices[0].position.y, bottom = top;
    for (const Renderer::Vertex& v : vertices) {
        left = std::min(left, v.position.x);
        right = std::max(right, v.position.x);
        top = std::min(top, v.position.y);
        bottom = std::max(bottom, v.position.y);
    }
    const Rect bounds{left, top, right - left, bottom - top};
    const Rect screen{0, 0, static_cast<float>(renderer_->width()),
                      static_cast<float>(renderer_->height())};
    if (!Overlaps(bounds, screen)) return true;
    return clipPixels_ && !Overlaps(bounds, *clipPixels_);
}

void UIDrawContext::ClearClip() {
    clipPixels_.reset();
    ApplyClip();
}

void UIDrawContext::ApplyClip() {
    if (clipApplied_ && appliedClip_ == clipPixels_) return;
    renderer_->SetClip(clipPixels_);
    appliedClip_ = clipPixels_;
    clipApplied_ = true;
}

void UIDrawContext::DrawQuad(const Texture* texture, const UIVertex (&corners)[4]) {
    const Renderer::Vertex pixels[4] = {ToPixels(corners[0]), ToPixels(corners[1]),
                                        ToPixels(corners[2]), ToPixels(corners[3])};
    if (Culled(pixels)) return;
    ApplyClip();
    renderer_->DrawQuad(texture, pixels);
}

void UIDrawContext::DrawTriangles(const Texture* texture, std::span<const UIVertex> vertices,
                                  std::span<const int> indices) {
    if (vertices.empty() || indices.size() < 3) return;
    scratch_.clear();
    for (const UIVertex& v : vertices) scratch_.push_back(ToPixels(v));
    if (Culled(scratch_)) return;
    ApplyClip();
    renderer_->DrawTriangles(texture, scratch_, indices);
}

}  // namespace crumble
