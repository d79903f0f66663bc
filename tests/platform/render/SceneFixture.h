/*
 * Builds small scenes for the render tests and reads colours back from them. Sprites come from SVG
 * text composed here, so no image files are needed, and flat fills over one fixed background let
 * tests compare pixels for equality. The usual path is an App, then MakeCamera and MakeSprite,
 * then Capture, and PixelAt to look under a world point. A helper that fails marks the running
 * test as failed and returns a fallback value, so the test carries on.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/App.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/PixelBuffer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "support/LogCapture.h"

namespace crumble::test {

// A flat square SVG in one colour ("#RRGGBB"), `pixels` wide: at the default
// 64 px per unit a 128 px square is 2 world units, one board cell.
inline std::string SquareSvg(const std::string& fill, int pixels = 128) {
    const std::string n = std::to_string(pixels);
    return "<svg xmlns='http://www.w3.org/2000/svg' width='" + n + "' height='" + n +
           "' viewBox='0 0 " + n + " " + n + "'><rect width='" + n + "' height='" + n + "' fill='" +
           fill + "'/></svg>";
}

// Left half red, right half green (or, stacked, top red and bottom green):
// shows flips and turns.
inline std::string HalvesSvg(bool stacked = false) {
    // The colours meet at pixel 64 of 128 in both forms, so a flip across that line swaps them in
    // place.
    if (stacked) {
        return "<svg xmlns='http://www.w3.org/2000/svg' width='128' height='128'>"
               "<rect width='128' height='64' fill='#FF0000'/>"
               "<rect y='64' width='128' height='64' fill='#00FF00'/></svg>";
    }
    return "<svg xmlns='http://www.w3.org/2000/svg' width='128' height='128'>"
           "<rect width='64' height='128' fill='#FF0000'/>"
           "<rect x='64' width='64' height='128' fill='#00FF00'/></svg>";
}

// Gives null when the SVG does not load. EXPECT is used because GoogleTest's ASSERT macros return
// without a value and so do not compile in a function that returns one.
inline std::shared_ptr<Sprite> SvgSprite(const std::string& svg, SpriteMeta meta = {}) {
    auto sprite = Sprite::FromSvg(svg, "test", meta);
    EXPECT_TRUE(sprite.ok()) << sprite.error();
    return sprite.ok() ? sprite.value() : nullptr;
}

inline std::shared_ptr<Sprite> Square(const std::string& fill, int pixels = 128) {
    return SvgSprite(SquareSvg(fill, pixels));
}

constexpr Rgba8 kRed{255, 0, 0, 255};
constexpr Rgba8 kGreen{0, 255, 0, 255};
constexpr Rgba8 kBlue{0, 0, 255, 255};
// The three channels differ from each other and from zero, so black, an untouched pixel or swapped
// channels cannot pass for it.
constexpr Rgba8 kBackground{10, 20, 30, 255};

// On the 720 x 1280 screen the default size shows 11.25 x 20 units at 64 px each, so a default
// Square is drawn one to one.
inline Camera* MakeCamera(float orthographicSize = 10, Vector3 position = {0, 0, -10},
                          const std::string& name = "Main Camera") {
    GameObject* object = GameObject::Create(name);
    object->transform().SetPosition(position);
    auto* camera = object->AddComponent<Camera>();
    camera->SetOrthographicSize(orthographicSize);
    // Built from the constant's own bytes, so that cleared pixels compare equal to kBackground.
    camera->SetBackgroundColor(Color::FromRgba8(kBackground.r, kBackground.g, kBackground.b));
    return camera;
}

// With equal layer and order, the sprite made later is drawn on top. An unknown sorting layer is
// logged under the object's name and falls back to Default.
inline SpriteRenderer* MakeSprite(const std::string& name, std::shared_ptr<Sprite> sprite,
                                  Vector3 position = {}, int order = 0,
                                  const std::string& sortingLayer = "Default") {
    GameObject* object = GameObject::Create(name);
    object->transform().SetPosition(position);
    auto* renderer = object->AddComponent<SpriteRenderer>();
    renderer->SetSprite(std::move(sprite));
    renderer->SetSortingOrder(order);
    renderer->SetSortingLayerName(sortingLayer);
    return renderer;
}

// The captured pixel under a world point, seen through the camera.
inline Rgba8 PixelAt(const PixelBuffer& picture, const Camera& camera, Vector2 world) {
    const Vector3 screen = camera.WorldToScreenPoint(world);
    const int x = static_cast<int>(screen.x);
    // Screen y counts up from the bottom and rows count down from the top: at height 1280, y 832
    // is row 1280 - 1 - 832 = 447. A point exactly on the top edge gives row -1 and counts as off
    // the screen.
    const int y = picture.height() - 1 - static_cast<int>(screen.y);
    EXPECT_TRUE(picture.Contains(x, y)) << "world point off screen";
    return picture.Contains(x, y) ? picture.At(x, y) : Rgba8{};
}

// Draws the scene as it stands, with no Frame() call needed first, so changes made between two
// captures show in the second.
inline PixelBuffer Capture(App& app) {
    auto picture = app.CaptureFrame();
    EXPECT_TRUE(picture.ok()) << picture.error();
    return picture.ok() ? std::move(picture).value() : PixelBuffer();
}

}  // namespace crumble::test

namespace crumble {
// Lives in the namespace of Rgba8 so that GoogleTest finds it by argument-dependent lookup when a
// comparison fails. The int conversions keep the byte channels from being printed as characters.
inline std::ostream& operator<<(std::ostream& out, const Rgba8& p) {
    return out << "rgba(" << int(p.r) << "," << int(p.g) << "," << int(p.b) << "," << int(p.a)
               << ")";
}
}  // namespace crumble
