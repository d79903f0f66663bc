#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/render/Renderer.h"
#include "platform/render/SceneFixture.h"
#include "platform/render/Texture.h"

// In software, turned and split pictures are drawn by our own triangle
// drawing and upright ones by SDL's copy: the two must look alike, keep the
// order things were drawn in, and keep to the clip.
namespace crumble {
namespace {

using namespace test;

constexpr float kPi = 3.14159265f;

// A square of `side` pixels about `centre`, turned by `degrees`, its corners
// listed from the bottom-left as sprites list theirs.
void TurnedSquare(Renderer::Vertex (&quad)[4], Vector2 centre, float side, float degrees,
                  Color tint) {
    const float a = degrees * kPi / 180, c = std::cos(a), s = std::sin(a), h = side / 2;
    const Vector2 corners[4] = {{-h, h}, {h, h}, {h, -h}, {-h, -h}};
    const Vector2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (int i = 0; i < 4; ++i) {
        const Vector2 d = corners[i];
        quad[i] = {centre + Vector2{d.x * c - d.y * s, d.x * s + d.y * c}, tint, uvs[i]};
    }
}

struct BlendCase {
    std::string name;
    Rgba8 texel;     // the whole picture
    Color tint;      // the corners' colour
    Color backdrop;  // drawn first, replacing what was there
    bool textured = true;
};

class TurnedPictures : public testing::TestWithParam<BlendCase> {};

// The same picture drawn upright (SDL's copy), turned and split (our own
// triangles) comes out the same colour over the same backdrop.
TEST_P(TurnedPictures, BlendLikeUprightOnes) {
    const BlendCase& c = GetParam();
    App app;
    Renderer& renderer = app.renderer();
    const auto texture = renderer.CreateTexture(PixelBuffer(32, 32, c.texel));
    ASSERT_NE(texture, nullptr);
    const Texture* picture = c.textured ? texture.get() : nullptr;
    renderer.BeginFrame();
    renderer.FillRect({0, 0, 720, 1280}, c.backdrop, Renderer::Blend::Replace);
    Renderer::Vertex quad[4];
    TurnedSquare(quad, {150, 150}, 100, 0, c.tint);
    renderer.DrawQuad(picture, quad);
    TurnedSquare(quad, {400, 400}, 100, 30, c.tint);
    renderer.DrawQuad(picture, quad);
    static constexpr int kTwoTriangles[6] = {0, 1, 2, 2, 3, 0};
    TurnedSquare(quad, {150, 700}, 100, 0, c.tint);
    renderer.DrawTriangles(picture, quad, kTwoTriangles);
    auto shown = renderer.ReadPixels();
    ASSERT_TRUE(shown.ok()) << shown.error();
    const Rgba8 upright = shown->At(150, 150);
    EXPECT_NE(upright, shown->At(600, 150)) << "the upright picture left the backdrop as it was";
    EXPECT_EQ(shown->At(400, 400), upright) << "turned";
    EXPECT_EQ(shown->At(420, 390), upright) << "turned, off its centre";
    EXPECT_EQ(shown->At(150, 700), upright) << "split";
    EXPECT_EQ(shown->At(130, 720), upright) << "split, off its diagonal";
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, TurnedPictures,
    testing::Values(
        BlendCase{"Opaque", {200, 180, 120, 255}, Color::white(), {0.1f, 0.2f, 0.3f, 1}},
        BlendCase{
            "HalfTransparentTexels", {200, 180, 120, 128}, Color::white(), {0.1f, 0.2f, 0.3f, 1}},
        BlendCase{"TintedAndFaded",
                  {200, 180, 120, 255},
                  {0.9f, 0.5f, 0.3f, 0.4f},
                  {0.6f, 0.6f, 0.2f, 1}},
        BlendCase{"OverATransparentBackdrop",
                  {250, 40, 90, 77},
                  Color{1, 1, 1, 0.7f},
                  {0.4f, 0.3f, 0.9f, 0.3f}},
        BlendCase{"PlainColour", {}, {0.3f, 0.8f, 0.5f, 0.6f}, {0.7f, 0.1f, 0.2f, 1}, false}),
    [](const testing::TestParamInfo<BlendCase>& param) { return param.param.name; });

// What SDL was given before a turned picture is drawn lies under it, and
// what comes after lies over it.
TEST(TurnedPictures, KeepTheOrderOfDrawing) {
    App app;
    Renderer& renderer = app.renderer();
    const auto texture = renderer.CreateTexture(PixelBuffer(32, 32, Rgba8{0, 200, 0, 255}));
    ASSERT_NE(texture, nullptr);
    renderer.BeginFrame();
    renderer.FillRect({0, 0, 720, 1280}, Color{1, 0, 0, 1}, Renderer::Blend::Replace);
    Renderer::Vertex quad[4];
    TurnedSquare(quad, {300, 300}, 200, 30, Color::white());
    renderer.DrawQuad(texture.get(), quad);
    renderer.FillRect({290, 290, 20, 20}, Color{0, 0, 1, 1});
    auto shown = renderer.ReadPixels();
    ASSERT_TRUE(shown.ok()) << shown.error();
    EXPECT_EQ(shown->At(100, 100), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(shown->At(340, 300), (Rgba8{0, 200, 0, 255}));
    EXPECT_EQ(shown->At(300, 300), (Rgba8{0, 0, 255, 255}));
}

// Corners of different colours shade the triangle between them: each corner's
// own colour near it, their mean at the middle.
TEST(TurnedPictures, ShadeBetweenTheirCornersColours) {
    App app;
    Renderer& renderer = app.renderer();
    renderer.BeginFrame();
    const Renderer::Vertex triangle[3] = {{{100, 100}, Color{1, 0, 0, 1}, {}},
                                          {{400, 130}, Color{0, 1, 0, 1}, {}},
                                          {{160, 420}, Color{0, 0, 1, 1}, {}}};
    static constexpr int kOne[3] = {0, 1, 2};
    renderer.DrawTriangles(nullptr, triangle, kOne);
    auto shown = renderer.ReadPixels();
    ASSERT_TRUE(shown.ok()) << shown.error();
    const auto near = [](Rgba8 p, Rgba8 q) {
        return std::abs(p.r - q.r) <= 2 && std::abs(p.g - q.g) <= 2 && std::abs(p.b - q.b) <= 2;
    };
    // The centroid is (220, 216.67): pixel (219, 216) has its centre there, to a sixth.
    const Rgba8 middle = shown->At(219, 216);
    EXPECT_TRUE(near(middle, Rgba8{85, 85, 85, 255}))
        << int{middle.r} << "," << int{middle.g} << "," << int{middle.b};
    EXPECT_GT(shown->At(104, 103).r, 240);
    EXPECT_GT(shown->At(392, 132).g, 240);
    EXPECT_GT(shown->At(160, 412).b, 230);
}

// A turned picture across the edge of the clip is drawn inside it only, up to
// the clip's last pixel; lifting the clip draws the rest.
TEST(TurnedPictures, KeepToTheClip) {
    App app;
    Renderer& renderer = app.renderer();
    const auto texture = renderer.CreateTexture(PixelBuffer(32, 32, Rgba8{0, 200, 0, 255}));
    ASSERT_NE(texture, nullptr);
    const auto green = [](Rgba8 p) { return p == Rgba8{0, 200, 0, 255}; };
    for (const bool clipped : {true, false}) {
        SCOPED_TRACE(clipped ? "clipped" : "unclipped");
        renderer.BeginFrame();
        if (clipped) renderer.SetClip(Rect{100, 100, 200, 150});
        Renderer::Vertex quad[4];
        TurnedSquare(quad, {300, 250}, 200, 45, Color::white());
        renderer.DrawQuad(texture.get(), quad);
        renderer.SetClip(std::nullopt);
        auto shown = renderer.ReadPixels();
        ASSERT_TRUE(shown.ok()) << shown.error();
        EXPECT_TRUE(green(shown->At(299, 249)));
        EXPECT_TRUE(green(shown->At(250, 200)));
        EXPECT_EQ(green(shown->At(300, 249)), !clipped);
        EXPECT_EQ(green(shown->At(299, 250)), !clipped);
        EXPECT_EQ(green(shown->At(350, 300)), !clipped);
    }
}

}  // namespace
}  // namespace crumble
