#pragma once

namespace crumble {

// The game's screen in pixels: the current renderer's size, which is the
// reference 720x1280 portrait unless a test or the window says otherwise.
// Screen points count from the bottom-left corner, y up, as world space does.
struct Screen {
    static constexpr int kReferenceWidth = 720;
    static constexpr int kReferenceHeight = 1280;

    static int width();
    static int height();
    static float aspect() { return static_cast<float>(width()) / static_cast<float>(height()); }
};

}  // namespace crumble
