#pragma once

namespace crumble {

class Renderer;
class SceneRenderer;

// Draws every canvas over what the cameras drew (Canvas.h gives the order),
// after bringing the canvases' layout up to date. The app calls it in the
// drawing phase, after the world. A graphic whose rectangle lies wholly
// outside the screen or its masks is skipped (a scroll list's hidden rows);
// a text overflowing its rectangle there goes with it.
//
// Given the scene's renderer, the world drawables it held back (the "UI"
// sorting layer) are drawn among the canvases: before each canvas, those of a
// lower sorting order.
class UIRenderer {
public:
    static void Draw(Renderer& renderer, SceneRenderer* scene = nullptr);
};

}  // namespace crumble
