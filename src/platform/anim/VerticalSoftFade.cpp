/*
 * Takes a picture of the screen before some content draws, then lays it back over that content
 * above and below a band, so the content seems to fade away there. Each frame runs
 * CaptureBackdrop, the content, then DrawFade, which turns the fractions into pixel rows, draws up
 * to four strips through DrawStrip and drops the picture. Visibility answers the same fade as a
 * number, from the same named values, and needs no capture.
 */
#include "platform/anim/VerticalSoftFade.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/render/DrawContext.h"
#include "platform/render/Renderer.h"

namespace crumble {

VerticalSoftFade::VerticalSoftFade() {
    DeclareFloat("_yMin", 0);
    DeclareFloat("_yMax", 1);
    DeclareFloat("_yRangeTop", 0);
    DeclareFloat("_yRangeBottom", 0);
}

VerticalSoftFade::VerticalSoftFade(const VerticalSoftFade& other)
    : ScreenEffect(other), spanLeft_(other.spanLeft_), spanRight_(other.spanRight_) {}

void VerticalSoftFade::SetSpanX(float left, float right) {
    spanLeft_ = left;
    spanRight_ = right;
}

// Heights grow downwards, so top is the smaller number. With _yMin 0.2 and _yRangeTop 0.1, a
// height of 0.15 gives 1 - 0.05 / 0.1 = 0.5, and 0.1 or less gives 0. A range of 0 is a hard edge
// and must not reach the division.
float VerticalSoftFade::Visibility(float y) const {
    const float top = Float("_yMin"), bottom = Float("_yMax");
    if (y < top) {
        const float range = Float("_yRangeTop");
        return range > 0 ? std::clamp(1 - (top - y) / range, 0.0f, 1.0f) : 0.0f;
    }
    if (y > bottom) {
        const float range = Float("_yRangeBottom");
        return range > 0 ? std::clamp(1 - (y - bottom) / range, 0.0f, 1.0f) : 0.0f;
    }
    return 1;
}

void VerticalSoftFade::CaptureBackdrop(Renderer& renderer) {
    Result<ScreenCapture> capture = ScreenCapture::Take(renderer);
    if (!capture) {
        Log::Error("soft fade on '", name(), "' cannot read the screen: ", capture.error());
        // Drops any earlier picture too, so DrawFade cannot put an outdated screen over the
        // content.
        backdrop_.reset();
        return;
    }
    backdrop_ = std::move(capture).value();
}

void VerticalSoftFade::Draw(const DrawContext& context) {
    DrawFade(context.renderer());
}

void VerticalSoftFade::DrawFade(Renderer& renderer) {
    if (!backdrop_) {
        // Warns once per object, since this would otherwise repeat every frame.
        if (!warnedNoBackdrop_) {
            warnedNoBackdrop_ = true;
            Log::Warning("soft fade on '", name(),
                         "' has no backdrop to fade to: give it a SoftFadeBackdrop drawn before "
                         "the content");
        }
        return;
    }
    const auto height = static_cast<float>(renderer.height());
    const float left = spanLeft_;
    // The width is read at each draw, so a default span follows a change of screen size.
    const float right = spanRight_ < 0 ? static_cast<float>(renderer.width()) : spanRight_;
    // On a screen 1000 high, _yMin 0.2 and _yRangeTop 0.1 put fadeTop at 100 and bandTop at 200.
    // The edges may fall off the screen; DrawStrip skips strips that are empty or lie wholly
    // outside it.
    const float fadeTop = (Float("_yMin") - Float("_yRangeTop")) * height;
    const float bandTop = Float("_yMin") * height;
    const float bandBottom = Float("_yMax") * height;
    const float fadeBottom = (Float("_yMax") + Float("_yRangeBottom")) * height;
    // The backdrop's alpha is what the content loses: 1 - Visibility.
    DrawStrip(renderer, 0, fadeTop, 1, 1, left, right);
    // Alpha 0 at the band's edge leaves the content whole there, and alpha 1 at the far end hides
    // it, meeting the solid strip beyond without a seam. The band itself gets no strip.
    DrawStrip(renderer, fadeTop, bandTop, 1, 0, left, right);
    DrawStrip(renderer, bandBottom, fadeBottom, 0, 1, left, right);
    DrawStrip(renderer, fadeBottom, height, 1, 1, left, right);
    // Leaving the picture here would let a frame without a capture show an old backdrop.
    backdrop_.reset();
}

// The backdrop over one horizontal strip, its alpha going from top to bottom.
// Drawn as a fan around the centre: two triangles forming an upright
// rectangle would be drawn by SDL's software renderer as a plain copy.
void VerticalSoftFade::DrawStrip(Renderer& renderer, float top, float bottom, float alphaTop,
                                 float alphaBottom, float left, float right) const {
    if (bottom <= top || right <= left) return;
    // Cut to the screen, keeping the gradient where it was.
    const auto height = static_cast<float>(renderer.height());
    const auto alphaAt = [&](float y) {
        return alphaTop + (alphaBottom - alphaTop) * (y - top) / (bottom - top);
    };
    const float shownTop = std::clamp(top, 0.0f, height);
    const float shownBottom = std::clamp(bottom, 0.0f, height);
    if (shownBottom <= shownTop) return;
    alphaTop = alphaAt(shownTop);
    alphaBottom = alphaAt(shownBottom);
    top = shownTop;
    bottom = shownBottom;
    // The texture coordinates come from the vertex's own screen position, so every piece of the
    // backdrop lands where it was captured.
    const auto vertex = [&](float x, float y, float alpha) {
        return Renderer::Vertex{{x, y}, Color::white().WithAlpha(alpha), backdrop_->UvOf({x, y})};
    };
    const Renderer::Vertex fan[5] = {
        vertex(left, top, alphaTop),
        vertex(right, top, alphaTop),
        vertex(right, bottom, alphaBottom),
        vertex(left, bottom, alphaBottom),
        vertex((left + right) / 2, (top + bottom) / 2, (alphaTop + alphaBottom) / 2),
    };
    // Four triangles, one per side of the strip, each ending in the centre vertex 4. The centre
    // has the mean of the two alphas, which keeps the gradient straight from top to bottom.
    static constexpr int kFan[12] = {0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0, 4};
    renderer.DrawTriangles(backdrop_->texture(), fan, kFan);
}

}  // namespace crumble
