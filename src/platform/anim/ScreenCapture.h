#pragma once

#include <memory>

#include "platform/core/Math.h"
#include "platform/core/Result.h"
#include "platform/render/Texture.h"

namespace crumble {

class Renderer;

// What has been drawn so far this frame, as a texture to draw with: the input
// of the screen effects. The renderer reads back its whole output at its real
// size (in a window, letterbox included), so game pixels are mapped onto the
// picture the way the window's letterbox fits them.
class ScreenCapture {
public:
    static Result<ScreenCapture> Take(Renderer& renderer);

    const Texture* texture() const { return texture_.get(); }
    // Where a game pixel (from the top-left) is in the texture, 0..1 from its top-left.
    Vector2 UvOf(Vector2 gamePixel) const {
        return {(offset_.x + gamePixel.x * scale_) / size_.x,
                (offset_.y + gamePixel.y * scale_) / size_.y};
    }

private:
    std::unique_ptr<Texture> texture_;
    Vector2 size_;     // the picture's real pixels
    Vector2 offset_;   // the letterbox's left and top margins, real pixels
    float scale_ = 1;  // real pixels per game pixel
};

}  // namespace crumble
