/*
 * Checks sprites from file to screen: loading a drawing and its sidecar, rasterising it, caching
 * textures per size, and placing, flipping and tinting it in a scene. The scene tests create the
 * App before the camera and sprites, then read colours back from a captured frame. Sizes hang
 * together through pixels per unit: a drawing's pixels divided by it give world units, and the
 * camera and the screen height decide how many screen pixels a unit gets.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/render/Renderer.h"
#include "platform/render/SceneFixture.h"
#include "platform/render/Texture.h"
#include "support/TempFolder.h"

namespace crumble {
namespace {

using namespace test;

TEST(SvgSprite, RasterisesAtTwoSizesWithTheSameDrawing) {
    const auto sprite = SvgSprite(HalvesSvg());
    // The sample points grow with the side and sit in the middle of each half, away from the seam:
    // side 32 reads (8, 16) and (24, 16), side 200 reads (50, 100) and (150, 100).
    for (const int side : {32, 200}) {
        auto picture = sprite->Rasterize(side, side);
        ASSERT_TRUE(picture.ok()) << picture.error();
        ASSERT_EQ(picture->width(), side);
        ASSERT_EQ(picture->height(), side);
        EXPECT_EQ(picture->At(side / 4, side / 2), kRed) << side;
        EXPECT_EQ(picture->At(side * 3 / 4, side / 2), kGreen) << side;
    }
}

TEST(SvgSprite, KeepsItsOwnSizePivotAndPixelsPerUnit) {
    SpriteMeta meta;
    meta.pivot = {0.25f, 0};
    meta.pixelsPerUnit = 32;
    // The viewBox is the only size this drawing states, so the 96 x 64 pixels must come from it.
    // At 32 pixels per unit that makes 96 / 32 = 3 by 64 / 32 = 2 world units.
    const auto sprite = SvgSprite(
        "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 96 64'><rect width='96' "
        "height='64'/></svg>",
        meta);
    EXPECT_EQ(sprite->pixelSize(), Vector2(96, 64));
    EXPECT_EQ(sprite->worldSize(), Vector2(3, 2));
    EXPECT_EQ(sprite->pivot(), Vector2(0.25f, 0));
}

TEST(SvgSprite, CachesOneTexturePerSizeOnEachRenderer) {
    App app;
    const auto sprite = Square("#FF0000");
    const Texture* small = sprite->TextureFor(app.renderer(), 64, 64);
    const Texture* large = sprite->TextureFor(app.renderer(), 256, 256);
    ASSERT_NE(small, nullptr);
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(small->width(), 64);
    EXPECT_EQ(large->width(), 256);
    EXPECT_EQ(sprite->TextureFor(app.renderer(), 64, 64), small);
    EXPECT_EQ(sprite->cachedTextureCount(), 2u);

    // A new screen needs new textures; the old ones are let go, not reused.
    ASSERT_TRUE(app.SetScreenSize(360, 640).ok());
    // The old Texture object can still be asked here, but it is no longer valid. Read it before
    // the next TextureFor call, which drops the stale entries: the count below ends at 1, not 3.
    EXPECT_FALSE(small->valid());
    const Texture* again = sprite->TextureFor(app.renderer(), 64, 64);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->BelongsTo(app.renderer()));
    EXPECT_EQ(sprite->cachedTextureCount(), 1u);
}

// The measured width of the red run through the middle row.
int RedWidth(const PixelBuffer& picture) {
    int width = 0;
    // Each comparison adds 1 or 0. Every exactly red pixel in the row counts, so the sum is a
    // width only while a single red piece crosses the middle; blended edge pixels are left out.
    for (int x = 0; x < picture.width(); ++x) width += picture.At(x, picture.height() / 2) == kRed;
    return width;
}

TEST(SvgSprite, IsDrawnAtTheSizeTheScreenNeeds) {
    App app;
    // The orthographic size is half the visible height, so 10 shows 20 units on 1280 pixels, or 64
    // pixels a unit. Halving it to 5 doubles that, and halving the screen brings it back: 640 / 10
    // = 64.
    Camera* camera = MakeCamera(10);
    SpriteRenderer* piece = MakeSprite("piece", Square("#FF0000"));
    EXPECT_EQ(RedWidth(Capture(app)), 128);  // 2 units at 64 px a unit
    camera->SetOrthographicSize(5);
    EXPECT_EQ(RedWidth(Capture(app)), 256);  // the camera zoomed in: 128 px a unit
    // Both sizes were rasterised for the screen, not stretched from one.
    EXPECT_EQ(piece->sprite()->cachedTextureCount(), 2u);
    ASSERT_TRUE(app.SetScreenSize(360, 640).ok());
    EXPECT_EQ(RedWidth(Capture(app)), 128);  // half the screen height: 64 px a unit again
}

TEST(SpriteFile, ReadsTheSidecarNextToTheDrawing) {
    TempFolder folder;
    const auto file = folder.Write("piece.svg", SquareSvg("#00FF00", 128));
    // The sidecar is named after the whole file name, extension included, and must be on disk
    // before Load runs. Its 128 pixels per unit make the 128 pixel square 1 unit wide.
    folder.Write("piece.svg.meta.json", R"({"pivot": [0, 1], "pixelsPerUnit": 128})");
    auto sprite = Sprite::Load(file);
    ASSERT_TRUE(sprite.ok()) << sprite.error();
    EXPECT_EQ(sprite.value()->name(), "piece");
    EXPECT_EQ(sprite.value()->pivot(), Vector2(0, 1));
    EXPECT_EQ(sprite.value()->worldSize(), Vector2(1, 1));
}

TEST(SpriteFile, WithoutASidecarTheDefaultsHold) {
    TempFolder folder;
    auto sprite = Sprite::Load(folder.Write("plain.svg", SquareSvg("#00FF00", 128)));
    ASSERT_TRUE(sprite.ok()) << sprite.error();
    EXPECT_EQ(sprite.value()->pivot(), Vector2(0.5f, 0.5f));
    EXPECT_EQ(sprite.value()->worldSize(), Vector2(2, 2));  // ART: a 128 px piece fills a cell
}

TEST(SpriteFile, LoadsAPngAsItIs) {
    TempFolder folder;
    PixelBuffer pixels(4, 2, kBlue);
    pixels.Set(0, 0, kRed);
    // The empty file only serves to get a path in the folder; SavePng then fills it with the
    // image.
    const auto file = folder.Write("tiny.png", "");
    ASSERT_TRUE(pixels.SavePng(file).ok());
    auto sprite = Sprite::Load(file);
    ASSERT_TRUE(sprite.ok()) << sprite.error();
    EXPECT_FALSE(sprite.value()->isVector());
    EXPECT_EQ(sprite.value()->pixelSize(), Vector2(4, 2));
    // A bitmap ignores the requested size. Stretched to 100 x 100, each source pixel would cover
    // 25 x 50 and (3, 1) would still be red; blue there shows the picture kept its 4 x 2 pixels.
    auto picture = sprite.value()->Rasterize(100, 100);
    ASSERT_TRUE(picture.ok());
    EXPECT_EQ(picture->At(0, 0), kRed);
    EXPECT_EQ(picture->At(3, 1), kBlue);
}

// One file that must fail to load. The name ends up in the test's name, so it needs to be unique
// and limited to letters, digits and underscores.
struct BadFileCase {
    const char* name;
    const char* drawing;
    const char* sidecar;  // null: none
    const char* error;    // part of the message
};

class SpriteFileErrors : public ::testing::TestWithParam<BadFileCase> {};

TEST_P(SpriteFileErrors, FailWithTheFileAndTheReason) {
    const BadFileCase& c = GetParam();
    TempFolder folder;
    const auto file = folder.Write("bad.svg", c.drawing);
    if (c.sidecar) folder.Write("bad.svg.meta.json", c.sidecar);
    auto sprite = Sprite::Load(file);
    ASSERT_FALSE(sprite.ok());
    // The text "bad.svg" also begins the sidecar's name, so finding it would not tell the two
    // files apart. Cases with a sidecar look for the longer name, which an error about the drawing
    // alone lacks.
    EXPECT_NE(sprite.error().find(c.sidecar ? "bad.svg.meta.json" : "bad.svg"), std::string::npos)
        << sprite.error();
    EXPECT_NE(sprite.error().find(c.error), std::string::npos) << sprite.error();
}

// Draws nothing but has a size, so it passes as a drawing and leaves only the sidecar to fail.
const char* const kGoodSvg = "<svg xmlns='http://www.w3.org/2000/svg' width='8' height='8'/>";

// 1e309 is well-formed as a JSON number but exceeds the largest double, about 1.8e308, and is
// reported as not JSON. A misspelt field is an error too, so a typo cannot silently leave the
// default in place.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpriteFileErrors,
    ::testing::Values(
        BadFileCase{"NotAnSvg", "hello", nullptr, "not an SVG"},
        BadFileCase{"NoSize", "<svg xmlns='http://www.w3.org/2000/svg'/>", nullptr, "not an SVG"},
        BadFileCase{"SidecarNotJson", kGoodSvg, "{pivot:", "not JSON"},
        BadFileCase{"SidecarNumberOutOfRange", kGoodSvg, R"({"pixelsPerUnit": 1e309})", "not JSON"},
        BadFileCase{"PivotNotAPair", kGoodSvg, R"({"pivot": [1]})", "\"pivot\""},
        BadFileCase{"PixelsPerUnitZero", kGoodSvg, R"({"pixelsPerUnit": 0})", "\"pixelsPerUnit\""},
        BadFileCase{"UnknownField", kGoodSvg, R"({"pivott": [0, 0]})", "unknown field \"pivott\""}),
    [](const auto& each) { return std::string(each.param.name); });

TEST(SpriteFile, AMissingFileIsAnError) {
    auto sprite = Sprite::Load("/nonexistent/folder/piece.svg");
    ASSERT_FALSE(sprite.ok());
    EXPECT_NE(sprite.error().find("/nonexistent/folder/piece.svg"), std::string::npos);
}

// Where the red half of the halves sprite ends up under a transform.
struct PoseCase {
    const char* name;
    bool stacked;  // top and bottom halves instead of left and right
    bool flipX;
    bool flipY;
    float turn;  // degrees about z
    Vector3 scale;
    Vector2 redAt;    // a world point that must be red
    Vector2 greenAt;  // and one that must be green
};

class SpritePose : public ::testing::TestWithParam<PoseCase> {
protected:
    App app;
};

TEST_P(SpritePose, PlacesThePictureWithTheTransform) {
    const PoseCase& c = GetParam();
    Camera* camera = MakeCamera();
    SpriteRenderer* sprite = MakeSprite("halves", SvgSprite(HalvesSvg(c.stacked)));
    sprite->SetFlipX(c.flipX);
    sprite->SetFlipY(c.flipY);
    sprite->transform().SetLocalEulerAngles({0, 0, c.turn});
    sprite->transform().SetLocalScale(c.scale);
    const PixelBuffer picture = Capture(app);
    EXPECT_EQ(PixelAt(picture, *camera, c.redAt), kRed);
    EXPECT_EQ(PixelAt(picture, *camera, c.greenAt), kGreen);
}

// Positive turns run counterclockwise: 90 degrees takes (-0.5, 0) in the left half to (0, -0.5). A
// flip along the seam must leave the colours where they were, which the two "Keeps" cases check.
// In DoubleSize, (-1.5, 1.5) corresponds to (-0.75, 0.75) on the unscaled sprite.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpritePose,
    ::testing::Values(
        PoseCase{"AsDrawn", false, false, false, 0, {1, 1, 1}, {-0.5f, 0}, {0.5f, 0}},
        PoseCase{"FlipX", false, true, false, 0, {1, 1, 1}, {0.5f, 0}, {-0.5f, 0}},
        PoseCase{"FlipYKeepsLeftAndRight",
                 false,
                 false,
                 true,
                 0,
                 {1, 1, 1},
                 {-0.5f, 0.5f},
                 {0.5f, -0.5f}},
        PoseCase{"StackedAsDrawn", true, false, false, 0, {1, 1, 1}, {0, 0.5f}, {0, -0.5f}},
        PoseCase{"StackedFlipY", true, false, true, 0, {1, 1, 1}, {0, -0.5f}, {0, 0.5f}},
        PoseCase{"StackedFlipXKeepsTopAndBottom",
                 true,
                 true,
                 false,
                 0,
                 {1, 1, 1},
                 {0, 0.5f},
                 {0, -0.5f}},
        PoseCase{"QuarterTurnPutsLeftAtTheBottom",
                 false,
                 false,
                 false,
                 90,
                 {1, 1, 1},
                 {0, -0.5f},
                 {0, 0.5f}},
        PoseCase{"HalfTurn", false, false, false, 180, {1, 1, 1}, {0.5f, 0}, {-0.5f, 0}},
        PoseCase{"NegativeScaleMirrors", false, false, false, 0, {-1, 1, 1}, {0.5f, 0}, {-0.5f, 0}},
        PoseCase{"DoubleSize", false, false, false, 0, {2, 2, 1}, {-1.5f, 1.5f}, {1.5f, -1.5f}}),
    [](const auto& each) { return std::string(each.param.name); });

TEST(SpritePivot, PlacesTheSpriteAroundItsPivot) {
    App app;
    Camera* camera = MakeCamera();
    SpriteMeta corner;
    corner.pivot = {0, 0};
    // With the pivot in the lower left corner and the position at (1, 1), the 2 unit square covers
    // 1 to 3 on both axes. A centred pivot would cover 0 to 2 and turn (0.8, 1.5) red.
    MakeSprite("corner", SvgSprite(SquareSvg("#FF0000"), corner), {1, 1, 0});
    const PixelBuffer picture = Capture(app);
    EXPECT_EQ(PixelAt(picture, *camera, {1.2f, 1.2f}), kRed);
    EXPECT_EQ(PixelAt(picture, *camera, {2.8f, 2.8f}), kRed);
    EXPECT_EQ(PixelAt(picture, *camera, {0.8f, 1.5f}), kBackground);
    EXPECT_EQ(PixelAt(picture, *camera, {3.2f, 1.5f}), kBackground);
}

TEST(SpriteColour, TintsAndFadesOverTheBackground) {
    App app;
    Camera* camera = MakeCamera();
    SpriteRenderer* sprite = MakeSprite("white", Square("#FFFFFF"));
    // The drawing is white, so the tint alone sets its colour. At alpha 0.5 red comes to 0.5 * 255
    // + 0.5 * 10, about 132; the margin of 2 below absorbs rounding.
    sprite->SetColor(Color(1, 0, 0, 0.5f));
    const Rgba8 p = PixelAt(Capture(app), *camera, {0, 0});
    // Half red over the background (10, 20, 30).
    EXPECT_NEAR(p.r, (255 + 10) / 2, 2);
    EXPECT_NEAR(p.g, 20 / 2, 2);
    EXPECT_NEAR(p.b, 30 / 2, 2);
    // The tween library drives the same colour.
    ColorTweenable& tweenable = *sprite;
    tweenable.SetTweenColor(Color(0, 0, 1, 1));
    EXPECT_EQ(sprite->color(), Color(0, 0, 1, 1));
    EXPECT_EQ(PixelAt(Capture(app), *camera, {0, 0}), kBlue);
}

}  // namespace
}  // namespace crumble
