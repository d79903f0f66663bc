/*
 * Supplies the scene builders, pointer gestures and pixel readers that the interface tests are
 * written with. A test creates an App, then a camera and a canvas, and hangs rectangles or images
 * below the canvas by passing a parent transform and a Placement. Gestures queue input and run a
 * frame, after which the test reads object state or captures a picture and looks up single pixels.
 * The builders return plain pointers that the caller does not delete.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/app/App.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/PixelBuffer.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/LogCapture.h"
#include "support/ScreenPoint.h"

namespace crumble::uitest {

using LogCapture = test::LogCapture;

// MakeCamera clears the screen to this colour. The Rgba8 values are for comparing captured pixels,
// the Color ones for setting up objects.
constexpr Rgba8 kBackground{10, 20, 30, 255};
constexpr Rgba8 kRed{255, 0, 0, 255};
constexpr Rgba8 kGreen{0, 255, 0, 255};
constexpr Rgba8 kBlue{0, 0, 255, 255};
constexpr Color kRedColor{1, 0, 0, 1};
constexpr Color kGreenColor{0, 1, 0, 1};
constexpr Color kBlueColor{0, 0, 1, 1};

// A camera 10 world units tall each way: 64 screen pixels a unit at 720x1280.
inline Camera* MakeCamera(float orthographicSize = 10) {
    GameObject* object = GameObject::Create("Main Camera");
    object->transform().SetPosition({0, 0, -10});
    auto* camera = object->AddComponent<Camera>();
    camera->SetOrthographicSize(orthographicSize);
    camera->SetBackgroundColor(Color::FromRgba8(kBackground.r, kBackground.g, kBackground.b));
    camera->SetMain(true);
    return camera;
}

inline Canvas* MakeCanvas(const std::string& name = "Canvas", int order = 0,
                          Canvas::RenderMode mode = Canvas::RenderMode::ScreenSpaceCamera) {
    GameObject* object = GameObject::Create(name);
    object->SetLayer(Layers::UI);
    auto* canvas = object->AddComponent<Canvas>();
    canvas->SetRenderMode(mode);
    canvas->SetSortingOrder(order);
    return canvas;
}

// Empty braces give a 100x100 rectangle centred on its parent. The size is added to the span of
// the anchors: with anchors at 0 and 1 on a 720-wide parent, -40 makes it 680 wide.
struct Placement {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 position;
    Vector2 size{100, 100};
};

inline RectTransform* MakeRect(const std::string& name, Transform& parent, Placement p = {}) {
    RectTransform* rect = RectTransform::Create(name, &parent);
    rect->SetAnchors(p.anchorMin, p.anchorMax);
    rect->SetPivot(p.pivot);
    rect->SetSizeDelta(p.size);
    // Set last, so the given position stands whatever the earlier setters do to it.
    rect->SetAnchoredPosition(p.position);
    return rect;
}

inline Image* MakeImage(const std::string& name, Transform& parent, Placement p, Color color) {
    RectTransform* rect = MakeRect(name, parent, p);
    auto* image = rect->gameObject().AddComponent<Image>();
    image->SetColor(color);
    return image;
}

using test::ScreenCentre;

// A point of a rectangle given in fractions of it, on the screen.
inline Vector2 ScreenPoint(RectTransform& rect, Vector2 fraction) {
    const auto corners = rect.GetWorldCorners();
    // Steps along the bottom edge and up the left edge from the bottom-left corner, so the
    // fractions also hold for a turned rectangle; (0.5, 0.5) is its centre.
    const Vector3 world = corners[0] + (corners[3] - corners[0]) * fraction.x +
                          (corners[1] - corners[0]) * fraction.y;
    // The rectangle has to lie under a canvas, because the one found is used without a check.
    return rect.gameObject().GetComponentInParent<Canvas>()->WorldToScreenPoint(world);
}

inline PixelBuffer Capture(App& app) {
    auto picture = app.CaptureFrame();
    // The error is read only if the check fails. The test then goes on with an empty picture, in
    // which PixelAt reports every point as off screen.
    EXPECT_TRUE(picture.ok()) << picture.error();
    return picture.ok() ? std::move(picture).value() : PixelBuffer();
}

// The captured pixel at a screen point (from the bottom-left).
inline Rgba8 PixelAt(const PixelBuffer& picture, Vector2 screen) {
    const int x = static_cast<int>(screen.x);
    // Picture rows run downwards while screen points run upwards: at a height of 1280, screen row
    // 0 is picture row 1279.
    const int y = picture.height() - 1 - static_cast<int>(screen.y);
    EXPECT_TRUE(picture.Contains(x, y)) << "point off screen: " << screen.x << ", " << screen.y;
    return picture.Contains(x, y) ? picture.At(x, y) : Rgba8{};
}

inline std::shared_ptr<Sprite> SvgSprite(const std::string& svg) {
    auto sprite = Sprite::FromSvg(svg, "test");
    EXPECT_TRUE(sprite.ok()) << sprite.error();
    // A bad SVG marks the test as failed and gives a null sprite.
    return sprite.ok() ? sprite.value() : nullptr;
}

// --- the pointer: each call queues the event and runs one frame ---
inline void PointerDown(App& app, Vector2 at) {
    Input::InjectPointerDown(at);
    app.Frame();
}
inline void PointerMove(App& app, Vector2 at) {
    Input::InjectPointerMove(at);
    app.Frame();
}
inline void PointerUp(App& app, Vector2 at) {
    Input::InjectPointerUp(at);
    app.Frame();
}
// A press and release between two frames.
inline void Tap(App& app, Vector2 at) {
    // Press and release wait in the queue together, so a single frame has to make a click of them.
    Input::InjectPointerDown(at);
    Input::InjectPointerUp(at);
    app.Frame();
}

}  // namespace crumble::uitest

namespace crumble {
// These operators stand in the namespace of the types they print, where argument-dependent lookup
// finds them when a failed check prints its values. The casts to int keep byte channels from being
// printed as characters.
inline std::ostream& operator<<(std::ostream& out, const Rgba8& p) {
    return out << "rgba(" << int(p.r) << "," << int(p.g) << "," << int(p.b) << "," << int(p.a)
               << ")";
}
inline std::ostream& operator<<(std::ostream& out, const Vector2& v) {
    return out << "(" << v.x << ", " << v.y << ")";
}
}  // namespace crumble
