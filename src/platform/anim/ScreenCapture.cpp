/*
 * Copies the renderer's output into a texture and works out how game pixels map onto it. Take
 * fills in the size, scale and margins that UvOf later uses, and returns a failure if either the
 * read or the texture fails.
 */
#include "platform/anim/ScreenCapture.h"

#include <algorithm>

#include "platform/render/Renderer.h"

namespace crumble {

Result<ScreenCapture> ScreenCapture::Take(Renderer& renderer) {
    Result<PixelBuffer> pixels = renderer.ReadPixels();
    if (!pixels) return Result<ScreenCapture>::Failure(pixels.error());
    ScreenCapture capture;
    capture.size_ = {static_cast<float>(pixels->width()), static_cast<float>(pixels->height())};
    const float gameWidth = static_cast<float>(renderer.width());
    const float gameHeight = static_cast<float>(renderer.height());
    // The smaller ratio fits the whole game picture, and the rest becomes equal margins. A 500 x
    // 250 game in a 1000 x 1000 picture gets scale 2 and an offset of (0, 250).
    capture.scale_ = std::min(capture.size_.x / gameWidth, capture.size_.y / gameHeight);
    capture.offset_ = {(capture.size_.x - gameWidth * capture.scale_) / 2,
                       (capture.size_.y - gameHeight * capture.scale_) / 2};
    capture.texture_ = renderer.CreateTexture(pixels.value());
    if (!capture.texture_) return Result<ScreenCapture>::Failure("the capture made no texture");
    return capture;
}

}  // namespace crumble
