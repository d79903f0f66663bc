#pragma once

#include <cstddef>
#include <optional>
#include <vector>

namespace crumble {

class Camera;
class Drawable;
class Renderer;

// Draws the scene: every active, enabled camera in drawing order (Camera.h),
// each clearing its viewport if it should and drawing the drawables on its
// culling mask in sorting order (Drawable.h), clipped to the viewport.
//
// Drawables on the "UI" sorting layer are held back from the cameras' pass:
// they are world pictures that belong with the interface (a piece flying to
// an icon on a bar), so they are drawn among the canvases by sorting order,
// over every canvas of a lower or equal order and under the rest (Canvas.h).
// Each is drawn through every camera that sees it, in camera order.
class SceneRenderer {
public:
    explicit SceneRenderer(Renderer& renderer);

    // Every camera's world, without the held-back drawables.
    void DrawWorld();
    // The held-back drawables of a sorting order below `order` not drawn yet;
    // all that are left with no order.
    void DrawRaisedBelow(std::optional<int> order);

    // The world and then every held-back drawable (a scene without canvases).
    static void Draw(Renderer& renderer);

private:
    void DrawRaised(Drawable& drawable) const;

    Renderer& renderer_;
    std::vector<const Camera*> cameras_;
    std::vector<Drawable*> raised_;  // in sorting order
    std::size_t nextRaised_ = 0;
};

}  // namespace crumble
