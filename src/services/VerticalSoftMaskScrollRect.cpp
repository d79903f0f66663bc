/*
 * Replaces a scroll view's hard edge with a fade and keeps the fade's values in step with the
 * viewport on screen. Setup swaps the mask, puts this component and the fade on the content
 * object, and listens for scrolling. Scrolling, the edge setters and a moved viewport all end in
 * SetShaderValues, which works from clipRT_ and the two edge sizes. It stores the rectangle it
 * used in shownFor_, which Update compares with the current one.
 */
#include "services/VerticalSoftMaskScrollRect.h"

#include <algorithm>

#include "platform/anim/VerticalSoftFade.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace crumble {
namespace {

// The viewport's hard mask gives way to the soft one; only the clip stays.
void SwapHardMaskForClip(RectTransform& viewport) {
    GameObject& object = viewport.gameObject();
    if (Mask* mask = object.GetComponent<Mask>()) {
        GameObject::Destroy(mask);
        // The image gave the mask its shape and would show as an ordinary picture once the mask is
        // gone. An image with no mask beside it is left as it was.
        if (Image* image = object.GetComponent<Image>()) {
            image->SetSprite(nullptr);
            Color clear = image->color();
            clear.a = 0;
            image->SetColor(clear);
        }
    }
    // The check keeps a second Create on the same view from adding a second clip.
    if (!object.GetComponent<RectMask2D>()) object.AddComponent<RectMask2D>();
}

}  // namespace

VerticalSoftMaskScrollRect* VerticalSoftMaskScrollRect::Create(ScrollRect& scrollRect,
                                                               float edgeSize) {
    RectTransform* viewport = scrollRect.viewport();
    RectTransform* content = scrollRect.content();
    // Tested before anything is changed, so a refused view keeps its hard mask.
    if (!viewport || !content) {
        Log::Error("VerticalSoftMaskScrollRect: the scroll view '", scrollRect.gameObject().name(),
                   "' has no ", viewport ? "content" : "viewport", " to fade");
        return nullptr;
    }
    SwapHardMaskForClip(*viewport);
    VerticalSoftMaskScrollRect* fade = Create(content->gameObject(), *viewport, edgeSize);
    // A repeated Create finds the same component again; subscribing just once keeps one scroll
    // event from being handled twice.
    if (!fade->subscribedScrollRect_) {
        fade->subscribedScrollRect_ = &scrollRect;
        const Ref<VerticalSoftMaskScrollRect> self(fade);
        scrollRect.onValueChanged().AddListener(*fade, [self](Vector2) {
            if (self) self->OnScrollChange();
        });
    }
    // Init has set the top fade to the full edge size; this cuts it to the distance already
    // scrolled, which is 0 for a list at its top.
    fade->OnScrollChange();
    return fade;
}

VerticalSoftMaskScrollRect* VerticalSoftMaskScrollRect::Create(GameObject& content,
                                                               RectTransform& viewport,
                                                               float edgeSize) {
    auto* fade = content.GetComponent<VerticalSoftMaskScrollRect>();
    if (!fade) fade = content.AddComponent<VerticalSoftMaskScrollRect>();
    fade->Init(viewport, edgeSize);
    return fade;
}

void VerticalSoftMaskScrollRect::Init(RectTransform& clipRT, float edgeSize) {
    clipRT_ = &clipRT;
    mat_ = GetComponent<VerticalSoftFade>();
    if (!mat_) mat_ = gameObject().AddComponent<VerticalSoftFade>();
    mat_->SetEnabled(false);
    // All three sizes start over, so a repeated Create discards what the setters had stored.
    defaultTopEdgeSize_ = edgeSize;
    topPixels_ = edgeSize;
    bottomPixels_ = edgeSize;
    SetShaderValues();
}

// The new size shows at once whatever the scroll position; the next scroll event limits it to the
// distance scrolled again.
void VerticalSoftMaskScrollRect::SetTopEdgePixels(float pixels) {
    topPixels_ = pixels;
    defaultTopEdgeSize_ = pixels;
    SetShaderValues();
}

void VerticalSoftMaskScrollRect::SetBottomEdgePixels(float pixels) {
    bottomPixels_ = pixels;
    SetShaderValues();
}

// The top fade is the distance scrolled, in the content's anchored units as
// they are, so the list's first row shows in full while the list rests at its top.
void VerticalSoftMaskScrollRect::OnScrollChange() {
    auto* content = dynamic_cast<RectTransform*>(&transform());
    const float scrolled = content ? content->anchoredPosition().y : 0;
    // A list pulled past its top gives a negative distance, which counts as 0. With an edge size
    // of 40, distances of -5, 15 and 300 give fades of 0, 15 and 40.
    topPixels_ = std::min(defaultTopEdgeSize_, std::max(0.0f, scrolled));
    SetShaderValues();
}

Rect VerticalSoftMaskScrollRect::ViewportOnScreen() const {
    if (!clipRT_) return {};
    const std::array<Vector3, 4> corners = clipRT_->GetWorldCorners();
    const Canvas* canvas = clipRT_->gameObject().GetComponentInParent<Canvas>();
    // Outside a canvas the interface's world is the screen itself.
    const auto toScreen = [canvas](Vector3 world) {
        return canvas ? canvas->WorldToScreenPoint(world) : world.xy();
    };
    const Vector2 bottomLeft = toScreen(corners[0]);
    const Vector2 topRight = toScreen(corners[2]);
    const float height = static_cast<float>(Screen::height());
    // Screen points count y upwards and the result counts it downwards, so the top edge is the
    // screen height less the upper corner's y. On a screen 1000 high, corners (50, 100) and (450,
    // 800) give x 50, y 200, width 400, height 700.
    return {bottomLeft.x, height - topRight.y, topRight.x - bottomLeft.x,
            topRight.y - bottomLeft.y};
}

void VerticalSoftMaskScrollRect::SetShaderValues() {
    if (!mat_) return;
    const Rect r = ViewportOnScreen();
    const float height = static_cast<float>(Screen::height());
    // The vertical values are fractions of the screen height, with each limit one edge size inside
    // the viewport. For a viewport from y 200 to 900 on a screen 1000 high, with edges of 15 at
    // the top and 40 at the bottom, _yMax is 0.86 and _yMin 0.215. The horizontal span below stays
    // in pixels.
    mat_->SetFloat("_yMax", (r.y + r.height - bottomPixels_) / height);
    mat_->SetFloat("_yMin", (r.y + topPixels_) / height);
    mat_->SetFloat("_yRangeTop", topPixels_ / height);
    mat_->SetFloat("_yRangeBottom", bottomPixels_ / height);
    mat_->SetSpanX(r.x, r.x + r.width);
    shownFor_ = r;
}

// The viewport moves or changes size on screen when the layout or the screen
// does; the band follows it.
void VerticalSoftMaskScrollRect::Update() {
    // The comparison is exact, so any change of the rectangle rewrites the values, while a still
    // viewport costs only the measuring.
    if (mat_ && !(ViewportOnScreen() == shownFor_)) SetShaderValues();
}

}  // namespace crumble
