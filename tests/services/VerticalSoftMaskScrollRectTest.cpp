/*
 * Tests the soft fade that VerticalSoftMaskScrollRect puts on the content of a scroll view in
 * place of a hard mask. The fixture builds the canvas, view, viewport and content; a test then
 * calls Create, scrolls or moves something, runs a frame and reads the fade's floats back from its
 * material. Those floats are fractions of the screen height counted from the top, while the tests
 * are written in pixels. The helpers Value and ExpectBand read through the fade pointer, so a test
 * has to set it from Create before using them.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/anim/VerticalSoftFade.h"
#include "platform/app/App.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "services/VerticalSoftMaskScrollRect.h"
#include "support/LogCapture.h"

namespace crumble {
namespace {

// Divides pixel distances into the screen fractions that the material holds.
constexpr float kScreenHeight = 1280;

// A 400 x 600 scroll view in the middle of a 720 x 1280 overlay canvas (one
// canvas unit a pixel): its viewport runs from 340 to 940 pixels down from
// the top of the screen. The list is 1,200 tall and rests at its top.
class VerticalSoftMaskScrollRectTest : public ::testing::Test {
protected:
    // Builds the tree from the canvas down, since each RectTransform is created under an existing
    // parent, and wires the viewport and content into the ScrollRect at the end.
    VerticalSoftMaskScrollRectTest() {
        RectTransform* canvas = RectTransform::Create("Canvas");
        canvas->gameObject().AddComponent<Canvas>()->SetRenderMode(
            Canvas::RenderMode::ScreenSpaceOverlay);
        view = RectTransform::Create("ScrollView", canvas);
        view->SetSizeDelta({400, 600});
        scroll = view->gameObject().AddComponent<ScrollRect>();
        viewport = RectTransform::Create("Viewport", view);
        // Anchors stretched over the whole parent with a size delta of zero make the viewport
        // exactly as large as the view, so a test that resizes the view resizes the viewport too.
        viewport->SetAnchors({0, 0}, {1, 1});
        viewport->SetSizeDelta({0, 0});
        viewportImage = viewport->gameObject().AddComponent<Image>();
        viewport->gameObject().AddComponent<Mask>();
        content = RectTransform::Create("Content", viewport);
        // The content hangs from the top edge of the viewport with its pivot at its own top. Its
        // anchored height is therefore 0 at rest and grows by the distance scrolled.
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 1200});
        RectTransform* row = RectTransform::Create("Row", content);
        row->gameObject().AddComponent<Image>();
        scroll->SetViewport(viewport);
        scroll->SetContent(content);
        // Brings the layout up to date so that Create measures the final rectangles.
        Canvas::ForceUpdateCanvases();
    }

    float Value(const char* name) { return fade->material()->GetFloat(name); }
    // Takes the viewport's edges and the two fade heights in pixels. The band lies inside the
    // viewport by the height of each fade: edges 340 and 940 with fades 0 and 40 give _yMin 340 /
    // 1280 = 0.265625 and _yMax 900 / 1280 = 0.703125.
    void ExpectBand(const char* what, float top, float bottom, float topFade, float bottomFade) {
        EXPECT_NEAR(Value("_yMin"), (top + topFade) / kScreenHeight, 1e-5) << what;
        EXPECT_NEAR(Value("_yMax"), (bottom - bottomFade) / kScreenHeight, 1e-5) << what;
        EXPECT_NEAR(Value("_yRangeTop"), topFade / kScreenHeight, 1e-5) << what;
        EXPECT_NEAR(Value("_yRangeBottom"), bottomFade / kScreenHeight, 1e-5) << what;
    }

    // Members are made in this order and destroyed in reverse, so the capture outlasts the App,
    // and both exist before the constructor's body creates any objects.
    test::LogCapture log;
    App app;
    RectTransform* view;
    ScrollRect* scroll;
    RectTransform* viewport;
    Image* viewportImage;
    RectTransform* content;
    // Null until a test assigns the result of Create.
    VerticalSoftMaskScrollRect* fade = nullptr;
};

TEST_F(VerticalSoftMaskScrollRectTest, TheHardMaskGivesWayToAClipAndASoftFadeOnTheContent) {
    fade = VerticalSoftMaskScrollRect::Create(*scroll, 40);
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(&fade->gameObject(), &content->gameObject());
    EXPECT_EQ(fade->subscribedScrollRect(), scroll);
    ASSERT_NE(fade->material(), nullptr);
    EXPECT_EQ(&fade->material()->gameObject(), &content->gameObject());
    EXPECT_FALSE(fade->material()->enabled()) << "the canvas draws it, not the world";
    // The viewport is looked at after a whole frame, by which time the Mask has to be gone and the
    // RectMask2D in its place.
    app.Frame();
    EXPECT_EQ(viewport->gameObject().GetComponent<Mask>(), nullptr);
    EXPECT_NE(viewport->gameObject().GetComponent<RectMask2D>(), nullptr);
    EXPECT_EQ(viewportImage->sprite(), nullptr);
    // The viewport's image component stays, but with no sprite and an alpha of 0 it shows nothing.
    EXPECT_EQ(viewportImage->color().a, 0);
}

TEST_F(VerticalSoftMaskScrollRectTest, TheViewportOnScreenIsMeasuredFromTheTop) {
    fade = VerticalSoftMaskScrollRect::Create(*scroll, 40);
    // The view is centred on the 720 x 1280 screen, so its left edge is (720 - 400) / 2 = 160 and
    // its top edge (1280 - 600) / 2 = 340.
    const Rect r = fade->ViewportOnScreen();
    EXPECT_NEAR(r.x, 160, 1e-3);
    EXPECT_NEAR(r.y, 340, 1e-3);
    EXPECT_NEAR(r.width, 400, 1e-3);
    EXPECT_NEAR(r.height, 600, 1e-3);
}

TEST_F(VerticalSoftMaskScrollRectTest, TheTopFadeFollowsTheDistanceScrolledUpToTheEdgeSize) {
    fade = VerticalSoftMaskScrollRect::Create(*scroll, 40);
    // A list at its top has nothing hidden above it, so the top fade starts at 0 while the bottom
    // fade has its full 40 from the beginning.
    ExpectBand("at rest at the top", 340, 940, 0, 40);
    app.Frame();  // the view's first frame: it notes where the list is
    struct Case {
        float scrolled;  // the content's anchored height
        float topFade;
    };
    // The top fade is the scrolled distance held between 0 and the edge size: 39 is still below
    // the limit, 100 is cut to 40, and a list pulled 30 below its top gives 0, not a negative
    // fade.
    const Case cases[] = {{15, 15}, {39, 39}, {100, 40}, {0, 0}, {-30, 0}};
    for (const Case& c : cases) {
        content->SetAnchoredPosition({0, c.scrolled});
        app.Frame();  // the view tells its listeners it moved
        EXPECT_NEAR(fade->TopEdgePixels(), c.topFade, 1e-3) << c.scrolled;
        // The top fade passed in was checked on its own just above, so this shows that the
        // material got the same value and that the bottom fade did not move.
        ExpectBand("scrolled", 340, 940, fade->TopEdgePixels(), 40);
    }
}

// The top fade takes the content's anchored distance as it is, whatever the
// canvas's scale: on a canvas of two pixels a unit, 15 units scrolled fade 15.
TEST_F(VerticalSoftMaskScrollRectTest, TheTopFadeIsTheAnchoredDistanceOnAScaledCanvas) {
    Canvas* canvas = view->gameObject().GetComponentInParent<Canvas>();
    ASSERT_NE(canvas, nullptr);
    canvas->SetScaleMode(Canvas::ScaleMode::ConstantPixelSize);
    canvas->SetScaleFactor(2);
    // At two pixels a unit this is 600 x 1000 pixels, which still fits on the screen.
    view->SetSizeDelta({300, 500});
    Canvas::ForceUpdateCanvases();
    fade = VerticalSoftMaskScrollRect::Create(*scroll, 40);
    app.Frame();
    // A conversion to pixels would show at once: 15 units would fade 30 instead of 15. The last
    // value, 60, checks that the limit of 40 is not scaled either.
    for (const float scrolled : {15.0f, 30.0f, 60.0f}) {
        content->SetAnchoredPosition({0, scrolled});
        app.Frame();
        EXPECT_NEAR(fade->TopEdgePixels(), std::min(scrolled, 40.0f), 1e-3) << scrolled;
        EXPECT_NEAR(Value("_yRangeTop"), std::min(scrolled, 40.0f) / kScreenHeight, 1e-6)
            << scrolled;
    }
}

TEST_F(VerticalSoftMaskScrollRectTest, TheBandFollowsTheViewportWhenItMoves) {
    fade = VerticalSoftMaskScrollRect::Create(*scroll, 40);
    // Canvas heights grow upwards while the band is counted from the top, so moving up by 100
    // takes 100 off both edges: 340 becomes 240 and 940 becomes 840.
    view->SetAnchoredPosition({0, 100});  // 100 pixels up the screen
    app.Frame();
    ExpectBand("moved up", 240, 840, 0, 40);
    // The view shrinks around its middle, now 540 pixels from the top, so its edges lie 200 to
    // either side, at 340 and 740.
    view->SetSizeDelta({400, 400});
    app.Frame();
    ExpectBand("shorter", 340, 740, 0, 40);
}

TEST_F(VerticalSoftMaskScrollRectTest, SettingUpAgainAddsNoSecondListener) {
    fade = VerticalSoftMaskScrollRect::Create(*scroll, 40);
    const std::size_t listeners = scroll->onValueChanged().listenerCount();
    // A second Create on the same view returns the component already there and just takes over the
    // new edge size.
    EXPECT_EQ(VerticalSoftMaskScrollRect::Create(*scroll, 2000), fade);
    EXPECT_EQ(scroll->onValueChanged().listenerCount(), listeners);
    EXPECT_EQ(fade->defaultTopEdgeSize(), 2000);
    // The edge may be larger than the viewport and is not cut down: _yMax becomes (940 - 2000) /
    // 1280, a negative fraction.
    ExpectBand("the wide edge of the menus", 340, 940, 0, 2000);
}

TEST_F(VerticalSoftMaskScrollRectTest, TheEdgePropertiesResetTheValues) {
    fade = VerticalSoftMaskScrollRect::Create(*scroll, 40);
    // Sets the present top fade and its upper limit together, so the fade is 25 at once although
    // the list has not been scrolled.
    fade->SetTopEdgePixels(25);
    EXPECT_EQ(fade->defaultTopEdgeSize(), 25);
    fade->SetBottomEdgePixels(10);
    ExpectBand("set by hand", 340, 940, 25, 10);
    app.Frame();
    // From here scrolling decides again: 60 is cut to the new limit of 25, and 10 further down
    // stays 10.
    content->SetAnchoredPosition({0, 60});
    app.Frame();
    EXPECT_EQ(fade->TopEdgePixels(), 25) << "capped at the new largest";
    content->SetAnchoredPosition({0, 10});
    app.Frame();
    EXPECT_EQ(fade->TopEdgePixels(), 10);
    ExpectBand("scrolled a little", 340, 940, 10, 10);
}

TEST_F(VerticalSoftMaskScrollRectTest, AViewWithoutContentIsLoggedAndGetsNoFade) {
    // Without content there is nothing to put the fade on: Create logs one error naming the view,
    // returns null and leaves the hard mask in place.
    scroll->SetContent(nullptr);
    EXPECT_EQ(VerticalSoftMaskScrollRect::Create(*scroll, 40), nullptr);
    EXPECT_EQ(log.Errors({"VerticalSoftMaskScrollRect", "ScrollView", "content"}), 1);
    EXPECT_NE(viewport->gameObject().GetComponent<Mask>(), nullptr);
}

}  // namespace
}  // namespace crumble
