#pragma once

#include <optional>
#include <span>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Renderer.h"

namespace crumble {

class Canvas;
class Graphic;
class Texture;

// A vertex of an interface mesh, in the graphic's own (RectTransform) space.
struct UIVertex {
    Vector2 position;
    Color color;
    Vector2 uv;
};

// What a graphic draws through: it hands over meshes in its own space, and the
// context maps them onto the screen through the canvas, multiplies in the
// alpha of the canvas groups above, clips to the masks above and skips what
// lies outside them altogether.
class UIDrawContext {
public:
    UIDrawContext(Renderer& renderer, const Canvas& canvas);
    ~UIDrawContext();
    UIDrawContext(const UIDrawContext&) = delete;
    UIDrawContext& operator=(const UIDrawContext&) = delete;

    // Readies the context for one graphic: its place on the screen, the
    // group alpha and the clip (screen points from the bottom-left) over it.
    void Begin(Graphic& graphic, float groupAlpha, std::optional<Rect> clip);

    Renderer& renderer() const { return *renderer_; }
    // Real pixels per unit of the graphic's space, in steps, so that pictures
    // rasterised at this density stay few while a panel scales in or out.
    float rasterScale() const { return rasterScale_; }

    // Corners in order around the quad; no texture draws plain colours.
    void DrawQuad(const Texture* texture, const UIVertex (&corners)[4]);
    void DrawTriangles(const Texture* texture, std::span<const UIVertex> vertices,
                       std::span<const int> indices);
    // Lifts the clip, for effects that draw on the renderer themselves.
    void ClearClip();
    // Whether a rectangle of the graphic's space falls wholly outside the
    // screen or the clip: such a graphic is not drawn at all.
    bool Outside(const Rect& local) const;

private:
    Renderer::Vertex ToPixels(const UIVertex& vertex) const;
    bool Culled(std::span<const Renderer::Vertex> vertices) const;
    bool Hidden(const Rect& pixels) const;
    void ApplyClip();

    Renderer* renderer_;
    const Canvas* canvas_;
    float pixelsPerCanvasUnit_;
    // Local to renderer pixels: origin + x * axisX + y * axisY.
    Vector2 origin_, axisX_, axisY_;
    float alpha_ = 1;
    float rasterScale_ = 1;
    std::optional<Rect> clipPixels_;   // wanted for the graphic, top-left origin
    std::optional<Rect> appliedClip_;  // what the renderer has now
    bool clipApplied_ = false;
    std::vector<Renderer::Vertex> scratch_;
};

}  // namespace crumble
