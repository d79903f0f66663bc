#pragma once

#include <optional>

#include "platform/anim/ScreenCapture.h"
#include "platform/anim/ScreenEffect.h"

namespace crumble {

// Fades content out softly above and below a band of the screen, as a
// scrolling list does at the edges of its view, instead of cutting it off.
//
// Values, fractions of the screen's height measured from the top:
//   _yMin, _yMax              the band where content shows fully      [0, 1]
//   _yRangeTop, _yRangeBottom how far above and below it the content
//                             fades to nothing                         [0, 0]
// Outside band and fades the content does not show at all.
//
// The fade is honest transparency: what was on the screen before the content
// drew (the backdrop) is captured first and drawn back over the content with
// the opposite alpha, which is what drawing the content faded would give.
// So the effect works at two places in the drawing order:
//  - CaptureBackdrop, before the content: a SoftFadeBackdrop drawable on a
//    child object of the fade, sorted below the content, calls it;
//  - DrawFade, after it: this drawable, sorted above the content.
// Under a UI canvas, switch the component off and let the canvas call both
// around the content it draws.
class VerticalSoftFade : public ScreenEffect {
public:
    VerticalSoftFade();
    // A copy has the values, not a captured backdrop.
    VerticalSoftFade(const VerticalSoftFade& other);

    // The columns the fade covers, game pixels from the left; the whole width by default.
    void SetSpanX(float left, float right);

    // How much of the content shows at a height (fraction from the top): 1 in
    // the band, 0 beyond the fades, in a straight line between.
    float Visibility(float yFromTop) const;

    void CaptureBackdrop(Renderer& renderer);
    // Draws the backdrop over the content outside the band, then forgets it:
    // each frame needs its own capture. Without one it draws nothing.
    void DrawFade(Renderer& renderer);

    void Draw(const DrawContext& context) override;

private:
    void DrawStrip(Renderer& renderer, float top, float bottom, float alphaTop, float alphaBottom,
                   float left, float right) const;

    std::optional<ScreenCapture> backdrop_;
    float spanLeft_ = 0;
    float spanRight_ = -1;  // below 0: the screen's right edge
    bool warnedNoBackdrop_ = false;
};

}  // namespace crumble
