#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace crumble {

class GameObject;
class RectTransform;
class ScrollRect;
class VerticalSoftFade;

// Makes a vertical scroll view's content fade out softly at the top and
// bottom of its viewport instead of being cut off. Lives on the content
// object, beside the soft fade that the canvas draws over the content's whole
// subtree; it keeps the fade's band on the viewport as it sits on screen. The
// top fade grows with the distance scrolled (none while the list rests at its
// top) up to the edge size; the bottom fade keeps its size.
class VerticalSoftMaskScrollRect : public Component {
public:
    VerticalSoftMaskScrollRect() = default;
    VerticalSoftMaskScrollRect(const VerticalSoftMaskScrollRect&) = delete;

    // Gives the scroll view the soft mask: its viewport's hard mask goes (its
    // picture made invisible), a rectangle clip stays, and the component on
    // the content follows the view's scrolling. Null, and logged, for a view
    // without content or viewport.
    static VerticalSoftMaskScrollRect* Create(ScrollRect& scrollRect, float edgeSize);
    // The component on the content object, made when missing, set up afresh.
    static VerticalSoftMaskScrollRect* Create(GameObject& content, RectTransform& viewport,
                                              float edgeSize);

    // Fades in screen pixels. Writing the top one also sets the largest it may grow to.
    float TopEdgePixels() const { return topPixels_; }
    void SetTopEdgePixels(float pixels);
    float BottomEdgePixels() const { return bottomPixels_; }
    void SetBottomEdgePixels(float pixels);
    float defaultTopEdgeSize() const { return defaultTopEdgeSize_; }

    // The fade the values go to; the canvas draws it, so it stays switched off.
    VerticalSoftFade* material() const { return mat_.get(); }
    ScrollRect* subscribedScrollRect() const { return subscribedScrollRect_.get(); }

    // The viewport's rectangle in screen pixels, y measured down from the top
    // of the screen: x, y are its left and top edges.
    Rect ViewportOnScreen() const;

protected:
    void Update() override;

private:
    void Init(RectTransform& clipRT, float edgeSize);
    void OnScrollChange();
    void SetShaderValues();

    Ref<ScrollRect> subscribedScrollRect_;
    Ref<RectTransform> clipRT_;  // the viewport
    Ref<VerticalSoftFade> mat_;
    float defaultTopEdgeSize_ = 0;  // pixels
    float topPixels_ = 20;
    float bottomPixels_ = 20;
    Rect shownFor_;  // the viewport on screen the values were set for
};

}  // namespace crumble
