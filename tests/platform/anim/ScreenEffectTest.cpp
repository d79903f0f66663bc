/*
 * Checks a ripple on the camera and a vertical fade in two ways: by calling their arithmetic with
 * chosen numbers, and by capturing frames and comparing pixels. A test makes an App first, since
 * the objects it creates live in that app's world. The picture tests then place a camera and
 * squares, and some capture a reference before they change anything. Effect values travel by name
 * through the shared ScreenEffect base, and a wrong name shows up in the log.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/anim/AnimFixture.h"
#include "platform/anim/RippleEffect.h"
#include "platform/anim/SoftFadeBackdrop.h"
#include "platform/anim/VerticalSoftFade.h"
#include "platform/assets/Resources.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

namespace crumble {
namespace {

using namespace test;

// MakeCamera clears to these same bytes, so a test can compare a pixel with this constant exactly
// wherever nothing is drawn.
constexpr Rgba8 kBackground{10, 20, 30, 255};

Camera* MakeCamera() {
    auto* camera = GameObject::Create("camera")->AddComponent<Camera>();
    camera->SetOrthographicSize(10);
    camera->transform().SetPosition({0, 0, -10});
    camera->SetBackgroundColor(Color::FromRgba8(kBackground.r, kBackground.g, kBackground.b));
    return camera;
}

SpriteRenderer* MakeSquare(const std::string& colour, Vector3 at, float scale, int order) {
    GameObject* object = GameObject::Create("square " + colour);
    object->transform().SetPosition(at);
    object->transform().SetLocalScale({scale, scale, 1});
    auto* renderer = object->AddComponent<SpriteRenderer>();
    renderer->SetSprite(Resources::Load<Sprite>("Animations/Test/square_" + colour));
    renderer->SetSortingOrder(order);
    return renderer;
}

PixelBuffer Capture(App& app) {
    auto picture = app.CaptureFrame();
    EXPECT_TRUE(picture.ok()) << picture.error();
    return picture.ok() ? std::move(picture).value() : PixelBuffer();
}

// Both loops are bounded by a, so b must be at least as large; zero means identical over that
// area.
int Differences(const PixelBuffer& a, const PixelBuffer& b) {
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) count += !(a.At(x, y) == b.At(x, y));
    }
    return count;
}

TEST(ScreenEffect, ValuesAreSetAndReadByNameAndUnknownNamesAreLogged) {
    App app(AnimSettings());
    LogLines log;
    auto* ripple = GameObject::Create("camera")->AddComponent<RippleEffect>();
    auto* fade = GameObject::Create("list")->AddComponent<VerticalSoftFade>();
    struct Case {
        ScreenEffect* effect;
        const char* name;
        float value;
    };
    const std::vector<Case> floats = {
        {ripple, "_distanceFactor", 12}, {ripple, "_timeFactor", -3},
        {ripple, "_totalFactor", 2},     {ripple, "_waveWidth", 0.2f},
        {ripple, "_curWaveDis", 0.4f},   {fade, "_yMax", 0.8f},
        {fade, "_yMin", 0.1f},           {fade, "_yRangeTop", 0.05f},
        {fade, "_yRangeBottom", 0.07f},
    };
    for (const Case& c : floats) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.effect->HasFloat(c.name));
        c.effect->SetFloat(c.name, c.value);
        EXPECT_FLOAT_EQ(c.effect->GetFloat(c.name), c.value);
    }
    // Read before it is set, this is the default: the middle of the picture in coordinates that
    // run from 0 to 1.
    EXPECT_EQ(ripple->GetVector("_startPos"), (ScreenEffect::Vector4{0.5f, 0.5f, 0, 0}));
    ripple->SetVector("_startPos", {0.25f, 0.75f, 0, 0});
    EXPECT_EQ(ripple->GetVector("_startPos"), (ScreenEffect::Vector4{0.25f, 0.75f, 0, 0}));
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();

    // Three ways to miss: wrong letter case, a float call on a vector and a vector call on a
    // float. Each is logged once and leaves the stored values as they were.
    ripple->SetFloat("_wavewidth", 9);  // misspelt
    ripple->SetFloat("_startPos", 1);   // a vector, not a float
    fade->SetVector("_yMax", {1, 1, 1, 1});
    EXPECT_FLOAT_EQ(ripple->GetFloat("_waveWidth"), 0.2f);
    EXPECT_FLOAT_EQ(fade->GetFloat("_yMax"), 0.8f);
    EXPECT_EQ(log.Count("has no float '_wavewidth'"), 1);
    EXPECT_EQ(log.Count("has no float '_startPos'"), 1);
    EXPECT_EQ(log.Count("has no vector '_yMax'"), 1);
}

TEST(ScreenEffect, TheRipplePushesOnlyWithinItsRing) {
    App app(AnimSettings());
    auto* ripple = GameObject::Create("camera")->AddComponent<RippleEffect>();
    ripple->SetFloat("_curWaveDis", 0.2f);
    ripple->SetFloat("_waveWidth", 0.1f);
    ripple->SetFloat("_timeFactor", 0);
    // At distance 0.2 the phase is 0.2 * (pi / 2 / 0.2) = pi / 2, where a sine reaches 1.
    ripple->SetFloat("_distanceFactor", kPi / 2 / 0.2f);  // the wave's crest on the ring
    ripple->SetFloat("_totalFactor", 10);                 // a push of a tenth there
    struct Case {
        Vector2 uv;
        float aspect;
        Vector2 expected;
    };
    // The first point is 0.2 from the centre and moves 0.1 inwards, from 0.7 to 0.6; the third is
    // 0.4 away, too far for a ring at 0.2. In the last, the offset of 0.1 is multiplied by the
    // aspect of 2, which puts it on the ring.
    const std::vector<Case> cases = {
        {{0.7f, 0.5f}, 1, {0.6f, 0.5f}},  // on the ring: towards the centre
        {{0.5f, 0.3f}, 1, {0.5f, 0.4f}},  // from below, likewise
        {{0.9f, 0.5f}, 1, {0.9f, 0.5f}},  // outside the ring
        {{0.5f, 0.5f}, 1, {0.5f, 0.5f}},  // the centre itself
        {{0.6f, 0.5f}, 2, {0.5f, 0.5f}},  // a wide screen: 0.1 across is 0.2 away
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.uv.x) + ", " + std::to_string(c.uv.y));
        const Vector2 moved = ripple->Displace(c.uv, c.aspect, 0);
        EXPECT_NEAR(moved.x, c.expected.x, 1e-5);
        EXPECT_NEAR(moved.y, c.expected.y, 1e-5);
    }
}

TEST(ScreenEffect, TheRippleRedrawsTheCamerasPictureAroundItsRing) {
    App app(AnimSettings());
    Camera* camera = MakeCamera();
    // A checker of squares across the middle, so a push shows.
    for (int i = -3; i <= 3; ++i) {
        for (int j = -3; j <= 3; ++j) {
            // Of the 49 places 25 get a square. Testing the remainder against 0 also works for
            // negative sums, whose odd remainder is -1 in C++.
            if ((i + j) % 2 == 0) MakeSquare("red", {i * 2.0f, j * 2.0f, 0}, 1, 0);
        }
    }
    const PixelBuffer plain = Capture(app);
    auto* ripple = camera->gameObject().AddComponent<RippleEffect>();
    ripple->SetFloat("_curWaveDis", 0.15f);
    ripple->SetFloat("_waveWidth", 0.1f);
    ripple->SetFloat("_totalFactor", 4);
    const PixelBuffer rippled = Capture(app);
    EXPECT_GT(Differences(plain, rippled), 2000);
    // Far outside the ring the picture is as it was.
    EXPECT_EQ(rippled.At(5, 5), plain.At(5, 5));
    EXPECT_EQ(rippled.At(700, 1270), plain.At(700, 1270));
    ripple->SetEnabled(false);
    EXPECT_EQ(Differences(plain, Capture(app)), 0);
}

TEST(ScreenEffect, TheVisibilityRuleOfTheFade) {
    App app(AnimSettings());
    auto* fade = GameObject::Create("list")->AddComponent<VerticalSoftFade>();
    fade->SetFloat("_yMin", 0.4f);
    fade->SetFloat("_yMax", 0.6f);
    fade->SetFloat("_yRangeTop", 0.1f);
    fade->SetFloat("_yRangeBottom", 0.2f);
    // Full between 0.4 and 0.6, then falling to 0 over 0.1 towards the top and 0.2 towards the
    // bottom: 0.35 gives (0.35 - 0.3) / 0.1 = 0.5, and 0.7 gives (0.8 - 0.7) / 0.2 = 0.5.
    const std::vector<std::pair<float, float>> cases = {
        {0.5f, 1}, {0.4f, 1}, {0.35f, 0.5f}, {0.3f, 0}, {0.1f, 0}, {0.7f, 0.5f}, {0.85f, 0},
    };
    for (const auto& [y, visible] : cases) {
        EXPECT_NEAR(fade->Visibility(y), visible, 1e-5) << "at " << y;
    }
    fade->SetFloat("_yRangeTop", 0);
    EXPECT_FLOAT_EQ(fade->Visibility(0.39f), 0);  // no range: a hard edge
}

TEST(ScreenEffect, TheFadeLetsTheBackdropThroughAtTheEdges) {
    App app(AnimSettings());
    MakeCamera();
    MakeSquare("green", {}, 12, 5);  // covers the whole screen
    GameObject* list = GameObject::Create("list");
    auto* fade = list->AddComponent<VerticalSoftFade>();
    fade->SetSortingLayerName("Default");
    fade->SetSortingOrder(10);
    fade->SetFloat("_yMin", 0.4f);
    fade->SetFloat("_yMax", 0.6f);
    fade->SetFloat("_yRangeTop", 0.1f);
    fade->SetFloat("_yRangeBottom", 0.2f);
    // Sorting orders decide the result: backdrop at 1, green square at 5, fade at 10. With the
    // backdrop below the square, what shows through the fade is the background without the green.
    auto* backdrop =
        GameObject::Create("backdrop", &list->transform())->AddComponent<SoftFadeBackdrop>();
    backdrop->SetSortingOrder(1);

    const PixelBuffer picture = Capture(app);
    const auto at = [&](float yFromTop) {
        return picture.At(360, static_cast<int>(yFromTop * 1280));
    };
    EXPECT_EQ(at(0.5f), (Rgba8{0, 255, 0, 255}));
    EXPECT_EQ(at(0.2f), kBackground);
    EXPECT_EQ(at(0.95f), kBackground);
    // Half of green 255 and half of the background's 20 make 137; blue is half of 30, as the
    // square has none. The margin of 6 allows for rounding and for sampling a whole pixel row.
    for (const float y : {0.35f, 0.7f}) {  // half way through each fade
        const Rgba8 half = at(y);
        EXPECT_NEAR(half.g, (255 + kBackground.g) / 2, 6) << "at " << y;
        EXPECT_NEAR(half.b, kBackground.b / 2, 6) << "at " << y;
    }
    // Row 256 is 0.2 * 1280, fully faded in the first picture. Column 360 now lies outside the
    // span and is green again, while column 50 is inside it.
    fade->SetSpanX(0, 100);  // only the left columns fade now
    const PixelBuffer narrow = Capture(app);
    EXPECT_EQ(narrow.At(360, 256), (Rgba8{0, 255, 0, 255}));
    EXPECT_EQ(narrow.At(50, 256), kBackground);
}

TEST(ScreenEffect, AFadeWithoutABackdropDrawsNothingAndSaysWhy) {
    App app(AnimSettings());
    LogLines log;
    MakeCamera();
    MakeSquare("green", {}, 12, 5);
    const PixelBuffer plain = Capture(app);
    auto* fade = GameObject::Create("list")->AddComponent<VerticalSoftFade>();
    fade->SetFloat("_yMin", 0.4f);
    EXPECT_EQ(Differences(plain, Capture(app)), 0);
    // A second frame with the same fade shows that the message is logged once, not per frame.
    Capture(app);
    EXPECT_EQ(log.Count("has no backdrop to fade to"), 1);
}

}  // namespace
}  // namespace crumble
