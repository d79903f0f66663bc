#pragma once

namespace crumble {

class Renderer;

// Draws the scene: every active, enabled camera in drawing order (Camera.h),
// each clearing its viewport if it should and drawing the drawables on its
// culling mask in sorting order (Drawable.h), clipped to the viewport.
class SceneRenderer {
public:
    static void Draw(Renderer& renderer);
};

}  // namespace crumble
