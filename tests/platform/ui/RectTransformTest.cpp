/*
 * Checks the arithmetic that turns anchors, pivots, sizes and screen dimensions into rectangles.
 * The layout tests build rectangles under a canvas, convert their world corners back to canvas
 * units with OnCanvas and compare them with figures worked out by hand, before and after the
 * screen grows. Other tests cover moves made through Transform, the order of the corners under
 * rotation, and the scale a canvas picks for a given screen.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UIFixture.h"

namespace crumble {
namespace {

using namespace uitest;

// Where a rectangle sits on its canvas: left, bottom, width, height in canvas
// units from the canvas's bottom-left corner.
Rect OnCanvas(RectTransform& rect, Canvas& canvas) {
    // The cast to a reference throws if the canvas's transform is not a RectTransform, so a wrong
    // set-up cannot pass unnoticed.
    auto& canvasRect = dynamic_cast<RectTransform&>(canvas.transform());
    // Corners 0 and 2 are opposite ones, bottom left and top right. Their difference gives width
    // and height only while the rectangle is not turned relative to the canvas.
    const auto corners = rect.GetWorldCorners();
    const Rect area = canvasRect.rect();
    const Vector3 low = canvasRect.InverseTransformPoint(corners[0]);
    const Vector3 high = canvasRect.InverseTransformPoint(corners[2]);
    // The converted points are measured from the canvas's pivot. Subtracting the area's own corner
    // moves the origin to the bottom left: with a central pivot on a 720-wide canvas, area.x is
    // -360 and a point at -50 becomes 310.
    return {low.x - area.x, low.y - area.y, high.x - low.x, high.y - low.y};
}

// The tolerance of a hundredth of a unit absorbs the rounding from going to world space and back.
void ExpectNear(const Rect& actual, const Rect& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what << " left";
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what << " bottom";
    EXPECT_NEAR(actual.width, expected.width, 0.01f) << what << " width";
    EXPECT_NEAR(actual.height, expected.height, 0.01f) << what << " height";
}

// On an axis where the anchors differ, the size is added to the span between them. For "stretched
// across the middle" the width is 680 - 20 = 660 and the left edge 20 + 10 = 30; the anchor height
// is 20 + 620 = 640, the centre 740, and so the bottom 710.
struct AnchorCase {
    const char* name;
    Placement placement;
    Rect tall;    // on a 720x1280 screen: the panel is 680x1240 at (20, 20)
    Rect taller;  // on 1080x2160 the canvas is 720x1440 units: the panel 680x1400
};

// The panel inside the canvas keeps a 20-unit margin; every case is its child.
const AnchorCase kAnchorCases[] = {
    {"centre",
     {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}},
     {310, 615, 100, 50},
     {310, 695, 100, 50}},
    {"top left corner",
     {{0, 1}, {0, 1}, {0, 1}, {10, -10}, {100, 50}},
     {30, 1200, 100, 50},
     {30, 1360, 100, 50}},
    {"bottom right corner",
     {{1, 0}, {1, 0}, {1, 0}, {-10, 10}, {80, 40}},
     {610, 30, 80, 40},
     {610, 30, 80, 40}},
    {"stretched across the middle",
     {{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 100}, {-20, 60}},
     {30, 710, 660, 60},
     {30, 790, 660, 60}},
    {"stretched both ways from its corner",
     {{0, 0}, {1, 1}, {0, 0}, {5, 5}, {-100, -200}},
     {25, 25, 580, 1040},
     {25, 25, 580, 1200}},
    {"pivot at its top right",
     {{0.5f, 0.5f}, {0.5f, 0.5f}, {1, 1}, {0, 0}, {100, 100}},
     {260, 540, 100, 100},
     {260, 620, 100, 100}},
    {"bar along the top",
     {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 120}},
     {20, 1140, 680, 120},
     {20, 1300, 680, 120}},
};

TEST(RectTransformLayout, AnchorsAndPivotsPlaceRectanglesOnTwoScreens) {
    App app;
    MakeCamera();
    Canvas* canvas = MakeCanvas();
    RectTransform* panel =
        MakeRect("Panel", canvas->transform(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}});
    std::vector<RectTransform*> rects;
    // Kept in the order of the table, because the loops below pair rects[i] with kAnchorCases[i].
    for (const AnchorCase& c : kAnchorCases) rects.push_back(MakeRect(c.name, *panel, c.placement));
    // The first corner case's child fills it: a parent whose pivot is not its centre.
    RectTransform* filler =
        MakeRect("Filler", *rects[1], {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});

    app.Frame();
    for (std::size_t i = 0; i < rects.size(); ++i) {
        ExpectNear(OnCanvas(*rects[i], *canvas), kAnchorCases[i].tall,
                   std::string(kAnchorCases[i].name) + " on 720x1280");
    }
    // Stretched with no size of its own, the filler must match its parent exactly, whatever the
    // parent's pivot.
    ExpectNear(OnCanvas(*filler, *canvas), kAnchorCases[1].tall, "filler on 720x1280");

    // The same objects are laid out again, not rebuilt. The canvas gains 160 units of height, so
    // what hangs from the top rises by 160 (1200 to 1360), what is centred by 80 (615 to 695), and
    // what sits at the bottom stays.
    ASSERT_TRUE(app.SetScreenSize(1080, 2160).ok());
    app.Frame();
    for (std::size_t i = 0; i < rects.size(); ++i) {
        ExpectNear(OnCanvas(*rects[i], *canvas), kAnchorCases[i].taller,
                   std::string(kAnchorCases[i].name) + " on 1080x2160");
        // The anchored position is measured from the anchors, so a new screen size must leave it
        // as it was set.
        EXPECT_EQ(rects[i]->anchoredPosition(), kAnchorCases[i].placement.position)
            << kAnchorCases[i].name;
    }
    ExpectNear(OnCanvas(*filler, *canvas), kAnchorCases[1].taller, "filler on 1080x2160");
}

TEST(RectTransformLayout, AMoveThroughTransformShiftsTheAnchoredPosition) {
    App app;
    MakeCamera();
    Canvas* canvas = MakeCanvas();
    RectTransform* panel =
        MakeRect("Panel", canvas->transform(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    RectTransform* badge =
        MakeRect("Badge", *panel, {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 50}});
    app.Frame();

    // A tween moves things through Transform, as it would any object.
    const Vector3 local = badge->localPosition();
    // The offset from the anchors takes up the same shift: (-10, -10) plus (-30, -5) gives (-40,
    // -15).
    badge->SetLocalPosition(local + Vector3{-30, -5, 0});
    EXPECT_EQ(badge->anchoredPosition(), (Vector2{-40, -15}));

    // The badge keeps to the top-right corner when the screen grows.
    ASSERT_TRUE(app.SetScreenSize(1080, 2160).ok());
    app.Frame();
    EXPECT_EQ(badge->anchoredPosition(), (Vector2{-40, -15}));
    // Anchors and pivot are both at the top right, so the right edge is at 720 - 40 = 680 and the
    // top at 1440 - 15 = 1425; the 50-unit size then leads to the left and bottom edges.
    ExpectNear(OnCanvas(*badge, *canvas), {720 - 40 - 50, 1440 - 15 - 50, 50, 50}, "badge");
}

TEST(RectTransformLayout, WorldCornersGoBottomLeftTopLeftTopRightBottomRight) {
    App app;
    MakeCamera();
    Canvas* canvas = MakeCanvas();
    RectTransform* rect = MakeRect("Turned", canvas->transform(),
                                   {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {64, 0}, {128, 64}});
    rect->SetLocalEulerAngles({0, 0, 90});
    // The canvas unit is 1/64 of a world unit here: the pivot sits at (1, 0).
    const auto corners = rect->GetWorldCorners();
    // The order follows the rectangle's own sides, not where they end up. It is 2 by 1 world units
    // and turns a quarter anticlockwise about its bottom-left pivot, so its top-left corner, one
    // unit above the pivot, lands one unit to the left, at (0, 0).
    const Vector3 expected[4] = {{1, 0, 0}, {0, 0, 0}, {0, 2, 0}, {1, 2, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(corners[static_cast<std::size_t>(i)].x, expected[i].x, 1e-4f) << "corner " << i;
        EXPECT_NEAR(corners[static_cast<std::size_t>(i)].y, expected[i].y, 1e-4f) << "corner " << i;
    }
    (void)canvas;
}

// The factor is screen pixels per canvas unit, so canvasSize is the screen size divided by it.
struct ScaleCase {
    int width, height;
    Canvas::ScaleMode mode;
    float match;
    float factor;
    Vector2 canvasSize;
};

// A 1080x2160 screen is 1.5 times the 720 reference width and 1.6875 times the 1280 reference
// height. Match 0 takes the first and match 1 the second; 0.5 takes their geometric mean, about
// 1.591, which makes the canvas about 679 by 1358 units.
TEST(CanvasScaler, FitsTheReferenceResolutionByWidthOrHeight) {
    const ScaleCase cases[] = {
        {720, 1280, Canvas::ScaleMode::ScaleWithScreenSize, 0, 1, {720, 1280}},
        {1080, 1920, Canvas::ScaleMode::ScaleWithScreenSize, 0, 1.5f, {720, 1280}},
        {1080, 2160, Canvas::ScaleMode::ScaleWithScreenSize, 0, 1.5f, {720, 1440}},
        {1080, 2160, Canvas::ScaleMode::ScaleWithScreenSize, 1, 1.6875f, {640, 1280}},
        {1080,
         2160,
         Canvas::ScaleMode::ScaleWithScreenSize,
         0.5f,
         std::sqrt(1.5f * 1.6875f),
         {1080 / std::sqrt(1.5f * 1.6875f), 2160 / std::sqrt(1.5f * 1.6875f)}},
        {720, 1280, Canvas::ScaleMode::ConstantPixelSize, 0, 2, {360, 640}},
    };
    for (const ScaleCase& c : cases) {
        App app;
        ASSERT_TRUE(app.SetScreenSize(c.width, c.height).ok());
        MakeCamera();
        Canvas* canvas = MakeCanvas();
        canvas->SetScaleMode(c.mode);
        canvas->SetMatchWidthOrHeight(c.match);
        // Set in every case, though only the constant pixel size row expects 2. The other rows
        // thereby show that scaling with the screen ignores it.
        canvas->SetScaleFactor(2);
        // Applies the settings at once, so the scale can be read without running a frame.
        Canvas::ForceUpdateCanvases();
        const std::string what = std::to_string(c.width) + "x" + std::to_string(c.height) +
                                 " match " + std::to_string(c.match);
        EXPECT_NEAR(canvas->scaleFactor(), c.factor, 1e-4f) << what;
        const Rect area = dynamic_cast<RectTransform&>(canvas->transform()).rect();
        EXPECT_NEAR(area.width, c.canvasSize.x, 0.01f) << what;
        EXPECT_NEAR(area.height, c.canvasSize.y, 0.01f) << what;
    }
}

}  // namespace
}  // namespace crumble
