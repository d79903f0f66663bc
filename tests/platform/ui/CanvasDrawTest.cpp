#include <gtest/gtest.h>

#include "UIFixture.h"
#include "platform/anim/VerticalSoftFade.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectMask2D.h"

namespace crumble {
namespace {

using namespace uitest;

std::string SquareSvg(const std::string& fill) {
    return "<svg xmlns='http://www.w3.org/2000/svg' width='128' height='128'><rect width='128' "
           "height='128' fill='" +
           fill + "'/></svg>";
}

TEST(CanvasPlane, ARectanglesWorldCornersAreWhereASpriteThereWouldBe) {
    App app;
    Camera* camera = MakeCamera();
    Canvas* canvas = MakeCanvas();
    Image* icon =
        MakeImage("Icon", canvas->transform(),
                  {{0.25f, 0.75f}, {0.25f, 0.75f}, {0.5f, 0.5f}, {0, 0}, {128, 128}}, kRedColor);
    const auto corners = icon->rectTransform().GetWorldCorners();

    // A piece flying to the icon aims at the corners' centre, in world units.
    GameObject* piece = GameObject::Create("Piece");
    piece->transform().SetPosition((corners[0] + corners[2]) * 0.5f);
    auto* sprite = piece->AddComponent<SpriteRenderer>();
    sprite->SetSprite(SvgSprite(SquareSvg("#00FF00")));
    const auto spriteCorners = sprite->WorldCorners();  // bottom-left, then counter-clockwise
    const std::size_t same[4] = {0, 3, 2, 1};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(corners[i].x, spriteCorners[same[i]].x, 1e-4f) << "corner " << i;
        EXPECT_NEAR(corners[i].y, spriteCorners[same[i]].y, 1e-4f) << "corner " << i;
    }
    EXPECT_NEAR(corners[0].x, -3.8125f, 1e-4f);  // 244 reference pixels left of the centre
    EXPECT_NEAR(corners[1].y, 6, 1e-4f);         // 384 above it

    // The icon is drawn over the sprite exactly: no green shows at its edges.
    const PixelBuffer picture = Capture(app);
    const Vector2 low = camera->WorldToScreenPoint(corners[0]).xy();
    const Vector2 high = camera->WorldToScreenPoint(corners[2]).xy();
    for (const Vector2 inside : {low + Vector2{2, 2}, high - Vector2{2, 2},
                                 Vector2{low.x + 2, high.y - 2}, Vector2{high.x - 2, low.y + 2}}) {
        EXPECT_EQ(PixelAt(picture, inside), kRed) << inside;
    }
    for (const Vector2 outside : {low - Vector2{2, 2}, high + Vector2{2, 2},
                                  Vector2{low.x - 2, high.y + 2}, Vector2{high.x + 2, low.y - 2}}) {
        EXPECT_EQ(PixelAt(picture, outside), kBackground) << outside;
    }
}

TEST(CanvasOrder, CanvasesDrawOverTheWorldBySortingOrder) {
    App app;
    MakeCamera();
    const Placement middle{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200}};
    Canvas* high = MakeCanvas("High", 5);
    MakeImage("Red", high->transform(), middle, kRedColor);
    Canvas* low = MakeCanvas("Low", 1);
    MakeImage("Green", low->transform(), middle, kGreenColor);
    // A world sprite at the same spot stays under both.
    GameObject* piece = GameObject::Create("Piece");
    piece->AddComponent<SpriteRenderer>()->SetSprite(SvgSprite(SquareSvg("#0000FF")));

    const Vector2 centre{360, 640};
    EXPECT_EQ(PixelAt(Capture(app), centre), kRed);
    high->SetSortingOrder(0);
    EXPECT_EQ(PixelAt(Capture(app), centre), kGreen);
}

// A world sprite on the "UI" sorting layer is drawn among the canvases by its
// order: a flight at order 11 passes over a bar's canvas at 0 and under a
// panel's at 60; on the default layer it stays under every canvas, whatever
// its order. Overlay canvases take part the same way.
TEST(CanvasOrder, SpritesOnTheUILayerDrawAmongTheCanvasesByOrder) {
    struct Case {
        const char* name;
        const char* sortingLayer;
        int spriteOrder;
        Canvas::RenderMode mode;
        Rgba8 seen;  // bar red, panel green, sprite blue
    };
    const Case cases[] = {
        {"a flight over the bar, under the panel", "UI", 11, Canvas::RenderMode::ScreenSpaceCamera,
         kBlue},
        {"the same with overlay canvases", "UI", 11, Canvas::RenderMode::ScreenSpaceOverlay, kBlue},
        {"below the bar's order: under the bar", "UI", -1, Canvas::RenderMode::ScreenSpaceCamera,
         kRed},
        {"at the bar's order: over it", "UI", 0, Canvas::RenderMode::ScreenSpaceCamera, kBlue},
        {"at the panel's order: over it too", "UI", 60, Canvas::RenderMode::ScreenSpaceCamera,
         kBlue},
        {"the default layer stays under the canvases", "Default", 11,
         Canvas::RenderMode::ScreenSpaceCamera, kRed},
    };
    const Placement left{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-100, 0}, {200, 200}};
    const Placement right{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 0}, {200, 200}};
    for (const Case& c : cases) {
        App app;
        MakeCamera();
        // The bar covers the sprite's left half, the panel its right half.
        MakeImage("Bar", MakeCanvas("Bar", 0, c.mode)->transform(), left, kRedColor);
        MakeImage("Panel", MakeCanvas("Panel", 60, c.mode)->transform(), right, kGreenColor);
        GameObject* flight = GameObject::Create("Flight");
        auto* sprite = flight->AddComponent<SpriteRenderer>();
        sprite->SetSprite(SvgSprite(SquareSvg("#0000FF")));
        sprite->SetSortingLayerName(c.sortingLayer);
        sprite->SetSortingOrder(c.spriteOrder);
        flight->transform().SetLocalScale({3, 3, 1});

        const PixelBuffer picture = Capture(app);
        EXPECT_EQ(PixelAt(picture, {360 - 50, 640}), c.seen) << c.name;
        const bool overPanel = c.sortingLayer == std::string("UI") && c.spriteOrder >= 60;
        EXPECT_EQ(PixelAt(picture, {360 + 50, 640}), overPanel ? kBlue : kGreen) << c.name;
    }
}

TEST(CanvasOrder, ANestedCanvasSortsOnItsOwnOnlyWhenItOverridesSorting) {
    App app;
    MakeCamera();
    const Placement middle{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200}};
    Canvas* bar = MakeCanvas("Bar", 1);
    auto* badge =
        RectTransform::Create("Badge", &bar->transform())->gameObject().AddComponent<Canvas>();
    badge->SetSortingOrder(10);
    MakeImage("Blue", badge->transform(), middle, kBlueColor);
    Canvas* panel = MakeCanvas("Panel", 5);
    MakeImage("Red", panel->transform(), middle, kRedColor);

    const Vector2 centre{360, 640};
    EXPECT_EQ(PixelAt(Capture(app), centre), kRed);  // the badge goes with its bar, at 1
    badge->SetOverrideSorting(true);
    EXPECT_EQ(PixelAt(Capture(app), centre), kBlue);  // on its own, at 10
}

TEST(CanvasOrder, OverlaysDrawOverCameraCanvases) {
    App app;
    MakeCamera();
    const Placement middle{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200}};
    Canvas* overlay = MakeCanvas("Overlay", -5, Canvas::RenderMode::ScreenSpaceOverlay);
    MakeImage("Green", overlay->transform(), middle, kGreenColor);
    Canvas* onCamera = MakeCanvas("OnCamera", 50);
    MakeImage("Red", onCamera->transform(), middle, kRedColor);
    EXPECT_EQ(PixelAt(Capture(app), {360, 640}), kGreen);
    // The overlay's world is the screen: its centre is at the screen's.
    const auto corners = dynamic_cast<RectTransform&>(overlay->transform()).GetWorldCorners();
    EXPECT_EQ(corners[0], (Vector3{0, 0, 0}));
    EXPECT_EQ(corners[2], (Vector3{720, 1280, 0}));
}

TEST(CanvasClip, MasksCutTheirChildrenToTheirRectangle) {
    App app;
    MakeCamera();
    Canvas* canvas = MakeCanvas();
    Image* window =
        MakeImage("Window", canvas->transform(),
                  {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200}}, kGreenColor);
    window->gameObject().AddComponent<RectMask2D>();
    // A long red strip across the window shows only inside it.
    MakeImage("Strip", window->transform(),
              {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 50}}, kRedColor);

    PixelBuffer picture = Capture(app);
    EXPECT_EQ(PixelAt(picture, {360, 640}), kRed);
    EXPECT_EQ(PixelAt(picture, {360 + 95, 640}), kRed);
    EXPECT_EQ(PixelAt(picture, {360 + 105, 640}), kBackground);
    EXPECT_EQ(PixelAt(picture, {360 - 105, 640}), kBackground);

    // A mask that hides its own picture still clips.
    window->gameObject().GetComponent<RectMask2D>()->SetEnabled(false);
    window->gameObject().AddComponent<Mask>()->SetShowMaskGraphic(false);
    picture = Capture(app);
    EXPECT_EQ(PixelAt(picture, {360, 640 + 50}), kBackground);  // no green
    EXPECT_EQ(PixelAt(picture, {360 + 95, 640}), kRed);
    EXPECT_EQ(PixelAt(picture, {360 + 105, 640}), kBackground);
}

TEST(CanvasFade, ASoftFadeThinsTheListOutTowardsTheViewsEdges) {
    App app;
    MakeCamera();
    Canvas* canvas = MakeCanvas();
    // A view from 340 to 940 up the screen (340 to 940 down from the top, too).
    RectTransform* view = MakeRect("View", canvas->transform(),
                                   {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 600}});
    view->gameObject().AddComponent<RectMask2D>();
    Image* list =
        MakeImage("List", *view, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, kRedColor);
    auto* fade = list->gameObject().AddComponent<VerticalSoftFade>();
    fade->SetEnabled(false);  // the canvas draws it around the list
    // Full from 440 to 840 down the screen, fading over the 100 above and below.
    fade->SetFloat("_yMin", 440.0f / 1280);
    fade->SetFloat("_yMax", 840.0f / 1280);
    fade->SetFloat("_yRangeTop", 100.0f / 1280);
    fade->SetFloat("_yRangeBottom", 100.0f / 1280);

    LogCapture logged;
    const PixelBuffer picture = Capture(app);
    EXPECT_TRUE(logged.lines.empty()) << logged.lines.front();
    auto downFromTop = [&](float y) { return PixelAt(picture, {360, 1280 - y}); };
    EXPECT_EQ(downFromTop(640), kRed);
    EXPECT_EQ(downFromTop(450), kRed);
    // Halfway into a fade, half the list shows over the background (10, 20, 30).
    EXPECT_NEAR(downFromTop(390).r, 10 + 0.5 * 245, 8);
    EXPECT_NEAR(downFromTop(890).r, 10 + 0.5 * 245, 8);
    EXPECT_LT(downFromTop(345).r, 40);
    EXPECT_EQ(downFromTop(300), kBackground);  // outside the view: clipped
}

}  // namespace
}  // namespace crumble
