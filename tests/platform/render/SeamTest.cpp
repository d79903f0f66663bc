#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "platform/render/Renderer.h"
#include "platform/render/SceneFixture.h"
#include "platform/render/Texture.h"

// Captures are what tests and bug reports show, so they must draw what the
// window draws: pictures that abut meet without a line of background between
// them, and a picture covers the pixels whose centres it covers.
namespace crumble {
namespace {

using namespace test;

constexpr Color kBackdrop{0, 0, 0, 1};
constexpr float kPi = 3.14159265f;

bool IsBackdrop(Rgba8 p) {
    return p.r == 0 && p.g == 0 && p.b == 0;
}

// A grid of `cells` x `cells` squares of `pitch` pixels from `origin`, turned
// by `degrees` about its centre (screen pixels, y down).
struct Grid {
    Vector2 origin;
    float pitch;
    float degrees;
    int cells = 4;

    Vector2 centre() const {
        return origin + Vector2{pitch * static_cast<float>(cells) / 2,
                                pitch * static_cast<float>(cells) / 2};
    }
    Vector2 Turn(Vector2 p) const {
        const float a = degrees * kPi / 180, c = std::cos(a), s = std::sin(a);
        const Vector2 d = p - centre();
        return centre() + Vector2{d.x * c - d.y * s, d.x * s + d.y * c};
    }
    // The corners of cell (i, j), clockwise on the screen from its top-left.
    std::array<Vector2, 4> Cell(int i, int j) const {
        const Vector2 tl =
            origin + Vector2{pitch * static_cast<float>(i), pitch * static_cast<float>(j)};
        return {Turn(tl), Turn(tl + Vector2{pitch, 0}), Turn(tl + Vector2{pitch, pitch}),
                Turn(tl + Vector2{0, pitch})};
    }
    // Pixels whose centre lies `margin` pixels or more inside the grid's outline.
    bool DeepInside(int x, int y, float margin) const {
        const float a = -degrees * kPi / 180, c = std::cos(a), s = std::sin(a);
        const Vector2 d =
            Vector2{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f} - centre();
        const float half = pitch * static_cast<float>(cells) / 2 - margin;
        return std::abs(d.x * c - d.y * s) < half && std::abs(d.x * s + d.y * c) < half;
    }
};

// How a cell reaches the renderer.
enum class Cells { Quads, SplitQuads, FlippedQuads, FilledRects };

struct SeamCase {
    std::string name;
    Cells cells;
    Grid grid;
};

std::vector<Vector2> BackdropInside(const PixelBuffer& picture, const Grid& grid) {
    std::vector<Vector2> seams;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (grid.DeepInside(x, y, 1.5f) && IsBackdrop(picture.At(x, y))) {
                seams.push_back({static_cast<float>(x), static_cast<float>(y)});
            }
        }
    }
    return seams;
}

class Seams : public testing::TestWithParam<SeamCase> {};

// The grid's cells drawn as the case says, in the colour `tint`, over the
// backdrop; empty (a failure) when it could not be drawn.
PixelBuffer GridPicture(const SeamCase& c, Color tint) {
    App app;
    Renderer& renderer = app.renderer();
    const auto picture = renderer.CreateTexture(PixelBuffer(64, 64, Rgba8{200, 180, 120, 255}));
    if (!picture) {
        ADD_FAILURE() << "no texture";
        return {};
    }
    const Texture& texture = *picture;
    renderer.BeginFrame();
    renderer.FillRect({0, 0, 720, 1280}, kBackdrop, Renderer::Blend::Replace);
    for (int j = 0; j < c.grid.cells; ++j) {
        for (int i = 0; i < c.grid.cells; ++i) {
            const auto p = c.grid.Cell(i, j);
            // Listed from the bottom-left, as sprites list their corners.
            Renderer::Vertex quad[4] = {{p[3], tint, {0, 1}},
                                        {p[2], tint, {1, 1}},
                                        {p[1], tint, {1, 0}},
                                        {p[0], tint, {0, 0}}};
            switch (c.cells) {
                case Cells::Quads:
                    renderer.DrawQuad(&texture, quad);
                    break;
                case Cells::FlippedQuads:
                    for (auto& corner : quad) corner.uv.x = 1 - corner.uv.x;
                    renderer.DrawQuad(&texture, quad);
                    break;
                case Cells::SplitQuads: {
                    static constexpr int kTwoTriangles[6] = {0, 1, 2, 2, 3, 0};
                    renderer.DrawTriangles(&texture, quad, kTwoTriangles);
                    break;
                }
                case Cells::FilledRects:
                    renderer.FillRect({p[0].x, p[0].y, p[2].x - p[0].x, p[2].y - p[0].y},
                                      Color{0.8f, 0.7f, 0.5f, tint.a});
                    break;
            }
        }
    }
    auto shown = renderer.ReadPixels();
    if (!shown.ok()) {
        ADD_FAILURE() << shown.error();
        return {};
    }
    return std::move(shown).value();
}

TEST_P(Seams, AbuttingCellsLeaveNoBackdropBetweenThem) {
    const SeamCase& c = GetParam();
    const PixelBuffer picture = GridPicture(c, Color::white());
    ASSERT_FALSE(picture.empty());
    const auto seams = BackdropInside(picture, c.grid);
    EXPECT_TRUE(seams.empty()) << seams.size() << " backdrop pixels inside the grid, the first at ("
                               << seams.front().x << ", " << seams.front().y << ")";
}

// Half-transparent cells show every pixel inside the grid blended once: a
// pixel two cells both drew would come out brighter, one neither drew dark.
TEST_P(Seams, AbuttingCellsDrawEachPixelOnce) {
    const SeamCase& c = GetParam();
    const PixelBuffer picture = GridPicture(c, Color::white().WithAlpha(0.5f));
    ASSERT_FALSE(picture.empty());
    const Vector2 middle = c.grid.centre();
    const Rgba8 once = picture.At(static_cast<int>(middle.x), static_cast<int>(middle.y));
    ASSERT_FALSE(IsBackdrop(once));
    int others = 0;
    Vector2 first{};
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (!c.grid.DeepInside(x, y, 1.5f) || picture.At(x, y) == once) continue;
            if (others++ == 0) first = {static_cast<float>(x), static_cast<float>(y)};
        }
    }
    EXPECT_EQ(others, 0) << "pixels inside the grid that differ from " << int{once.r} << ","
                         << int{once.g} << "," << int{once.b} << ", the first at (" << first.x
                         << ", " << first.y << ")";
}

// Pitches between whole pixels, like the board's 112.28 px cells at the test
// scene's camera size; offsets on and off whole pixels; turns that take the
// fan and nearly upright ones that keep the fast copy.
INSTANTIATE_TEST_SUITE_P(
    Grids, Seams,
    testing::Values(
        SeamCase{"UprightAtTheBoardsPitch", Cells::Quads, {{23.4f, 330.7f}, 112.28f, 0}},
        SeamCase{"UprightOnWholePixels", Cells::Quads, {{40, 300}, 100, 0}},
        SeamCase{"UprightAtAThirdPixelPitch", Cells::Quads, {{10.1f, 20.9f}, 57.33f, 0}},
        SeamCase{"FlippedUpright", Cells::FlippedQuads, {{23.4f, 330.7f}, 112.28f, 0}},
        SeamCase{"HalfTurnedUpright", Cells::Quads, {{23.4f, 330.7f}, 112.28f, 180}},
        SeamCase{"QuarterTurned", Cells::Quads, {{23.4f, 330.7f}, 112.28f, 90}},
        SeamCase{"NearlyUpright", Cells::Quads, {{23.4f, 330.7f}, 112.28f, 0.2f}},
        SeamCase{"Turned", Cells::Quads, {{123.4f, 430.7f}, 112.28f, 30}},
        SeamCase{"TurnedFlipped", Cells::FlippedQuads, {{123.4f, 430.7f}, 112.28f, 63}},
        SeamCase{"SplitUpright", Cells::SplitQuads, {{23.4f, 330.7f}, 112.28f, 0}},
        SeamCase{"SplitTurned", Cells::SplitQuads, {{123.4f, 430.7f}, 112.28f, 17}},
        // Diagonals through pixel centres: each such pixel is one triangle's.
        SeamCase{"SplitOnWholePixels", Cells::SplitQuads, {{40, 300}, 100, 0}},
        SeamCase{"FilledRects", Cells::FilledRects, {{23.4f, 330.7f}, 112.28f, 0}},
        SeamCase{"SmallFilledRects", Cells::FilledRects, {{5.5f, 7.7f}, 3.3f, 0, 40}}),
    [](const testing::TestParamInfo<SeamCase>& param) { return param.param.name; });

// The pixels an upright picture or rectangle covers are those whose centres
// lie inside it, as the window's graphics card draws it: here columns 101..150
// and rows 201..259.
TEST(PixelCoverage, AnUprightQuadAndAFilledRectCoverThePixelsWhoseCentresTheyCover) {
    App app;
    Renderer& renderer = app.renderer();
    const auto texture = renderer.CreateTexture(PixelBuffer(50, 60, Rgba8{255, 255, 255, 255}));
    ASSERT_NE(texture, nullptr);
    const float left = 100.7f, right = 150.6f, top = 200.6f, bottom = 260.4f;
    for (const bool filled : {false, true}) {
        renderer.BeginFrame();
        if (filled) {
            renderer.FillRect({left, top, right - left, bottom - top}, Color::white());
        } else {
            const Renderer::Vertex quad[4] = {{{left, bottom}, Color::white(), {0, 1}},
                                              {{right, bottom}, Color::white(), {1, 1}},
                                              {{right, top}, Color::white(), {1, 0}},
                                              {{left, top}, Color::white(), {0, 0}}};
            renderer.DrawQuad(texture.get(), quad);
        }
        auto picture = renderer.ReadPixels();
        ASSERT_TRUE(picture.ok()) << picture.error();
        const auto drawn = [&](int x, int y) { return !IsBackdrop(picture->At(x, y)); };
        SCOPED_TRACE(filled ? "filled rectangle" : "textured quad");
        EXPECT_FALSE(drawn(100, 230));
        EXPECT_TRUE(drawn(101, 230));
        EXPECT_TRUE(drawn(150, 230));
        EXPECT_FALSE(drawn(151, 230));
        EXPECT_FALSE(drawn(120, 200));
        EXPECT_TRUE(drawn(120, 201));
        EXPECT_TRUE(drawn(120, 259));
        EXPECT_FALSE(drawn(120, 260));
    }
}

TEST(PixelCoverage, ARectangleNarrowerThanAPixelCentreDrawsNothing) {
    App app;
    Renderer& renderer = app.renderer();
    renderer.BeginFrame();
    renderer.FillRect({100.6f, 200.2f, 0.3f, 40}, Color::white());
    auto picture = renderer.ReadPixels();
    ASSERT_TRUE(picture.ok()) << picture.error();
    for (int x = 98; x <= 103; ++x) EXPECT_TRUE(IsBackdrop(picture->At(x, 220))) << x;
}

// The board of the test scene: sprites two world units apart at a camera
// size that puts their edges between pixels.
TEST(SceneSeams, ABoardOfTileSpritesHasNoBackgroundBetweenItsTiles) {
    App app;
    Camera* camera = MakeCamera(11.4f);
    const auto tile = Square("#C8B478");
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 6; ++column) {
            MakeSprite("tile", tile,
                       {-5.0f + 2.0f * static_cast<float>(column),
                        4.5f - 2.0f * static_cast<float>(row), 0});
        }
    }
    const PixelBuffer picture = Capture(app);
    // Every pixel of the board but its outermost ones.
    const Vector3 low = camera->WorldToScreenPoint({-6, -2.5f, 0});
    const Vector3 high = camera->WorldToScreenPoint({6, 5.5f, 0});
    const int height = picture.height();
    int seams = 0;
    for (int x = static_cast<int>(low.x) + 2; x < static_cast<int>(high.x) - 1; ++x) {
        for (int y = height - static_cast<int>(high.y) + 1;
             y < height - static_cast<int>(low.y) - 2; ++y) {
            if (picture.At(x, y) == kBackground) ++seams;
        }
    }
    EXPECT_EQ(seams, 0);
}

}  // namespace
}  // namespace crumble

namespace crumble {
namespace {

using namespace test;

// A picture whose every texel tells where it is: red is four times its
// column, green four times its row.
constexpr int kTexels = 64;

PixelBuffer TexelMap() {
    PixelBuffer pixels(kTexels, kTexels);
    for (int y = 0; y < kTexels; ++y) {
        for (int x = 0; x < kTexels; ++x) {
            pixels.data()[y * kTexels + x] = Rgba8{static_cast<std::uint8_t>(4 * x + 2),
                                                   static_cast<std::uint8_t>(4 * y + 2), 100, 255};
        }
    }
    return pixels;
}

struct TexelCase {
    std::string name;
    Grid grid;
    Cells cells = Cells::Quads;
    float budget = 1;  // texels a pixel may show off its centre
};

class QuadTexels : public testing::TestWithParam<TexelCase> {};

// Inside each cell of a grid the picture runs on smoothly: every pixel shows
// the texel under its centre, give or take the rounding of corners to pixels.
TEST_P(QuadTexels, EveryPixelShowsTheTexelUnderItsCentre) {
    const TexelCase& c = GetParam();
    App app;
    Renderer& renderer = app.renderer();
    const auto texture = renderer.CreateTexture(TexelMap());
    ASSERT_NE(texture, nullptr);
    renderer.BeginFrame();
    const Color white = Color::white();
    for (int j = 0; j < c.grid.cells; ++j) {
        for (int i = 0; i < c.grid.cells; ++i) {
            const auto p = c.grid.Cell(i, j);
            const Renderer::Vertex quad[4] = {{p[3], white, {0, 1}},
                                              {p[2], white, {1, 1}},
                                              {p[1], white, {1, 0}},
                                              {p[0], white, {0, 0}}};
            if (c.cells == Cells::SplitQuads) {
                static constexpr int kTwoTriangles[6] = {0, 1, 2, 2, 3, 0};
                renderer.DrawTriangles(texture.get(), quad, kTwoTriangles);
            } else {
                renderer.DrawQuad(texture.get(), quad);
            }
        }
    }
    auto picture = renderer.ReadPixels();
    ASSERT_TRUE(picture.ok()) << picture.error();
    const float a = -c.grid.degrees * kPi / 180, cs = std::cos(a), sn = std::sin(a);
    float worst = 0;
    Vector2 worstAt{};
    for (int y = 0; y < picture->height(); ++y) {
        for (int x = 0; x < picture->width(); ++x) {
            if (!c.grid.DeepInside(x, y, 1.5f)) continue;
            // Where the pixel's centre lies in the unturned grid, in texels of its cell.
            const Vector2 d = Vector2{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f} -
                              c.grid.centre();
            const Vector2 flat =
                c.grid.centre() + Vector2{d.x * cs - d.y * sn, d.x * sn + d.y * cs} - c.grid.origin;
            const float u = std::fmod(flat.x, c.grid.pitch) / c.grid.pitch * kTexels;
            const float v = std::fmod(flat.y, c.grid.pitch) / c.grid.pitch * kTexels;
            // Near a cell's edge a corner's rounding may show the next cell.
            const float edge = 1.5f / c.grid.pitch * kTexels;
            if (u < edge || v < edge || u > kTexels - edge || v > kTexels - edge) continue;
            const Rgba8 shown = picture->At(x, y);
            const float off = std::max(std::abs(static_cast<float>(shown.r / 4) + 0.5f - u),
                                       std::abs(static_cast<float>(shown.g / 4) + 0.5f - v));
            if (off > worst) {
                worst = off;
                worstAt = {static_cast<float>(x), static_cast<float>(y)};
            }
        }
    }
    EXPECT_LE(worst, c.budget) << "a pixel shows a texel " << worst
                               << " texels from its centre, at (" << worstAt.x << ", " << worstAt.y
                               << ")";
}

// Upright quads go through SDL's copy; turned and split ones through our own
// triangle drawing, which shows the texel under each pixel's centre exactly
// (half a texel off at most, from showing whole texels).
constexpr float kExact = 0.55f;

INSTANTIATE_TEST_SUITE_P(
    Grids, QuadTexels,
    testing::Values(
        TexelCase{"Upright", {{23.4f, 330.7f}, 112.28f, 0}},
        TexelCase{"UprightOnWholePixels", {{40, 300}, 100, 0}},
        TexelCase{"HalfTurned", {{23.4f, 330.7f}, 112.28f, 180}},
        TexelCase{"QuarterTurned", {{23.4f, 330.7f}, 112.28f, 90}, Cells::Quads, kExact},
        TexelCase{"Turned30", {{123.4f, 430.7f}, 112.28f, 30}, Cells::Quads, kExact},
        TexelCase{"Turned63", {{123.4f, 430.7f}, 112.28f, 63}, Cells::Quads, kExact},
        TexelCase{"SplitUpright", {{23.4f, 330.7f}, 112.28f, 0}, Cells::SplitQuads, kExact},
        TexelCase{"SplitTurned", {{123.4f, 430.7f}, 112.28f, 17}, Cells::SplitQuads, kExact}),
    [](const testing::TestParamInfo<TexelCase>& param) { return param.param.name; });

}  // namespace
}  // namespace crumble

namespace crumble {
namespace {

using namespace test;

struct LargeTriangleCase {
    std::string name;
    std::array<Vector2, 3> corners;
    Vector2 texture;  // its size in texels
};

class LargeTriangles : public testing::TestWithParam<LargeTriangleCase> {};

// A screen-sized textured triangle, as the screen effects' meshes make, is
// drawn whole (SDL's software renderer once crashed on triangles this large).
TEST_P(LargeTriangles, AreDrawnWhole) {
    const LargeTriangleCase& c = GetParam();
    App app;
    Renderer& renderer = app.renderer();
    const auto texture = renderer.CreateTexture(PixelBuffer(
        static_cast<int>(c.texture.x), static_cast<int>(c.texture.y), Rgba8{200, 180, 120, 255}));
    ASSERT_NE(texture, nullptr);
    renderer.BeginFrame();
    const Color white = Color::white();
    const Renderer::Vertex triangle[3] = {{c.corners[0], white, {0, 0}},
                                          {c.corners[1], white, {1, 0}},
                                          {c.corners[2], white, {0, 1}}};
    static constexpr int kOne[3] = {0, 1, 2};
    renderer.DrawTriangles(texture.get(), triangle, kOne);
    auto picture = renderer.ReadPixels();
    ASSERT_TRUE(picture.ok()) << picture.error();
    // The centroid, and points a third of the way from it to each corner.
    const Vector2 centroid = (c.corners[0] + c.corners[1] + c.corners[2]) * (1.0f / 3);
    for (const Vector2 corner : c.corners) {
        const Vector2 p = centroid + (corner - centroid) * (2.0f / 3);
        for (const Vector2 q : {centroid, p}) {
            const int x = static_cast<int>(q.x), y = static_cast<int>(q.y);
            if (x < 0 || y < 0 || x >= picture->width() || y >= picture->height()) continue;
            EXPECT_EQ(picture->At(x, y), (Rgba8{200, 180, 120, 255})) << "at " << x << ", " << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, LargeTriangles,
    testing::Values(
        LargeTriangleCase{
            "ScreenHalfAtOneToOne", {{{60, 140}, {660, 140}, {60, 1140}}}, {600, 1000}},
        LargeTriangleCase{"WholeScreen", {{{0, 0}, {720, 0}, {0, 1280}}}, {720, 1280}},
        LargeTriangleCase{"PastTheScreen", {{{-300, -200}, {1500, 100}, {200, 2000}}}, {720, 1280}},
        LargeTriangleCase{"SmallTextureStretched", {{{10, 10}, {700, 30}, {40, 1270}}}, {16, 16}}),
    [](const testing::TestParamInfo<LargeTriangleCase>& param) { return param.param.name; });

}  // namespace
}  // namespace crumble
