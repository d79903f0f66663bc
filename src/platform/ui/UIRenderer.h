#pragma once

namespace crumble {

class Renderer;

// Draws every canvas over what the cameras drew (Canvas.h gives the order),
// after bringing the canvases' layout up to date. The app calls it in the
// drawing phase, after the world. A graphic whose rectangle lies wholly
// outside the screen or its masks is skipped (a scroll list's hidden rows);
// a text overflowing its rectangle there goes with it.
class UIRenderer {
public:
    static void Draw(Renderer& renderer);
};

}  // namespace crumble
