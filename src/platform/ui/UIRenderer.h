#pragma once

namespace crumble {

class Renderer;

// Draws every canvas over what the cameras drew (Canvas.h gives the order),
// after bringing the canvases' layout up to date. The app calls it in the
// drawing phase, after the world.
class UIRenderer {
public:
    static void Draw(Renderer& renderer);
};

}  // namespace crumble
