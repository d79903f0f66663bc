/*
 * Drives a scrolling list with pointer events and checks where its content ends up. The fixture
 * builds the view, its mask and the content, and records each vertical position the scroll
 * reports. Each pointer call runs one frame, so the number of calls sets both the distance and the
 * speed of a drag. The tests then read the content's offset, the normalised position and the
 * velocity, during the drag or after further frames have let the motion settle.
 */
#include <gtest/gtest.h>

#include "UIFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"

namespace crumble {
namespace {

using namespace uitest;

// A 400x600 view in the middle of the screen (340..940 up) over a list 1500
// tall whose top starts at the view's top: 900 of it hidden below.
class Scroll : public ::testing::Test {
protected:
    void SetUp() override {
        MakeCamera();
        Canvas* canvas = MakeCanvas();
        Image* view = MakeImage("View", canvas->transform(),
                                {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 600}},
                                Color::white());
        view->gameObject().AddComponent<RectMask2D>();
        scroll_ = view->gameObject().AddComponent<ScrollRect>();
        content_ =
            MakeRect("Content", view->transform(), {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 1500}});
        scroll_->SetContent(content_);
        scroll_->onValueChanged().AddListener([this](Vector2 at) { reported_.push_back(at.y); });
        app_.Frame();
    }

    // Anchored and pivoted at the top, the content sits at 0 when the list shows its beginning and
    // at 900 when it shows its end. The normalised position runs the other way, 1 - y / 900.
    float ContentY() const { return content_->anchoredPosition().y; }

    std::vector<float> reported_;  // outlives the app, whose objects may still call
    App app_;
    ScrollRect* scroll_ = nullptr;
    RectTransform* content_ = nullptr;
};

TEST_F(Scroll, DraggingMovesTheListAndReportsWhereItIs) {
    scroll_->SetInertia(false);
    EXPECT_FLOAT_EQ(scroll_->verticalNormalizedPosition(), 1);
    PointerDown(app_, {360, 640});
    PointerMove(app_, {360, 660});  // the drag begins here
    // Only travel after the drag began counts: 960 - 660 = 300, without the first 20. That leaves
    // 600 of the 900 hidden units below.
    PointerMove(app_, {360, 960});
    EXPECT_FLOAT_EQ(ContentY(), 300);
    EXPECT_NEAR(scroll_->verticalNormalizedPosition(), 600.0f / 900, 1e-5f);
    // Calling back() on an empty vector is undefined, so the test must stop here if nothing was
    // reported.
    ASSERT_FALSE(reported_.empty());
    EXPECT_NEAR(reported_.back(), 600.0f / 900, 1e-5f);

    PointerMove(app_, {360, 760});
    PointerUp(app_, {360, 760});
    app_.RunFrames(10);
    EXPECT_FLOAT_EQ(ContentY(), 100);  // no inertia: it stays where it was let go
    EXPECT_NEAR(reported_.back(), 800.0f / 900, 1e-5f);
}

TEST_F(Scroll, PulledPastTheTopItGivesWayLessAndSpringsBack) {
    PointerDown(app_, {360, 640});
    PointerMove(app_, {360, 620});
    PointerMove(app_, {360, 420});  // 200 down, past the top
    EXPECT_LT(ContentY(), 0);
    EXPECT_GT(ContentY(), -200);  // elastic: less than the pointer went
    PointerUp(app_, {360, 420});
    app_.RunFrames(60);
    EXPECT_NEAR(ContentY(), 0, 0.5f);
    // Exactly zero, so the spring has to come to rest and not creep on for ever.
    EXPECT_EQ(scroll_->velocity(), 0);
    EXPECT_NEAR(scroll_->verticalNormalizedPosition(), 1, 1e-3f);
}

TEST_F(Scroll, AFlickGlidesOnAndSlowsDown) {
    PointerDown(app_, {360, 400});
    PointerMove(app_, {360, 420});
    // Four equal steps, one a frame, give a steady speed for the list to carry on with.
    for (int i = 1; i <= 4; ++i) PointerMove(app_, {360, 420 + 60.0f * i});
    // The release is at the point the last move reached, so its frame adds no travel.
    PointerUp(app_, {360, 660});
    const float released = ContentY();
    EXPECT_GT(scroll_->velocity(), 1000);  // 60 a frame
    app_.RunFrames(10);
    const float later = ContentY();
    EXPECT_GT(later, released);
    const float speed = scroll_->velocity();
    // 60 units a frame at 60 frames a second is 3600, the speed of the finger; gliding must have
    // slowed it.
    EXPECT_LT(speed, 3600);
    app_.RunFrames(600);
    EXPECT_EQ(scroll_->velocity(), 0);
    EXPECT_LE(ContentY(), 900 + 0.5f);  // never left past the bottom
}

TEST_F(Scroll, SettingTheNormalisedPositionMovesTheList) {
    // No frame runs between setting and reading, so the content has to move within the call.
    scroll_->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(ContentY(), 900, 1e-3f);
    scroll_->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(ContentY(), 450, 1e-3f);
    EXPECT_NEAR(scroll_->verticalNormalizedPosition(), 0.5f, 1e-5f);
}

TEST_F(Scroll, AListLaidOutThisFrameCanBeScrolledAtOnce) {
    // A grid that grows its content: 40 items, 4 a row, 100 high: 1000 tall.
    content_->SetSizeDelta({0, 0});
    auto* grid = content_->gameObject().AddComponent<GridLayoutGroup>();
    grid->SetCellSize({100, 100});
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(4);
    content_->gameObject().AddComponent<ContentSizeFitter>()->SetVerticalFit(
        ContentSizeFitter::FitMode::PreferredSize);
    for (int i = 0; i < 40; ++i) MakeRect("Item", *content_);
    // The items were added without a frame since, and the content's own height was set to 0. The
    // call must therefore bring the layout up to date first: 1000 tall less the 600 of the view
    // leaves 400 to scroll.
    scroll_->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(ContentY(), 400, 1e-3f);
}

TEST_F(Scroll, ADragThatStartsOnAButtonScrollsInsteadOfClicking) {
    Image* image = MakeImage("Item", *content_,
                             {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -200}, {300, 100}}, kRedColor);
    auto* button = image->gameObject().AddComponent<Button>();
    int clicks = 0;
    button->onClick().AddListener([&] { ++clicks; });
    // The button's top is 200 below the view's top at 940, so it covers 640 to 740 and 690 is its
    // middle.
    const Vector2 onButton{360, 690};
    PointerDown(app_, onButton);
    PointerMove(app_, onButton + Vector2{0, 20});
    // The move before began the drag; this one gives it some distance to scroll.
    PointerMove(app_, onButton + Vector2{0, 30});
    PointerUp(app_, onButton + Vector2{0, 30});
    EXPECT_EQ(clicks, 0);
    EXPECT_GT(ContentY(), 0);
    app_.RunFrames(60);  // it glides a little further
    // The button moved along with the list, so its place on the screen has to be worked out anew.
    // The click shows that the earlier drag did not leave it unusable.
    Tap(app_, ScreenCentre(image->rectTransform()));
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace crumble
