/*
 * Checks how canvas groups combine down the tree and what that does to drawing, clicks and tweens.
 * The first test asks StateOf for the combined state directly; the others look at its effects in a
 * captured picture, a button's state and taps, and a fade. Every test builds its own app, camera
 * and canvas before adding groups.
 */
#include <gtest/gtest.h>

#include "UIFixture.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"

namespace crumble {
namespace {

using namespace uitest;

// Sets every switch explicitly, so the tests do not lean on the component's defaults.
CanvasGroup* AddGroup(RectTransform& rect, float alpha, bool interactable, bool blocks,
                      bool ignoreParents = false) {
    auto* group = rect.gameObject().AddComponent<CanvasGroup>();
    group->SetAlpha(alpha);
    group->SetInteractable(interactable);
    group->SetBlocksRaycasts(blocks);
    group->SetIgnoreParentGroups(ignoreParents);
    return group;
}

// The tree is A > B, with C > D and E under B. Alphas multiply, so B has 0.5 x 0.5 = 0.25, and one
// false switch holds for what is below it. C ignores its parents and starts afresh at 0.8,
// interactable again. D has no group and takes C's state, as E takes B's.
TEST(CanvasGroupState, GroupsPassTheirAlphaAndSwitchesDownTheTree) {
    App app;
    MakeCamera();
    Canvas* canvas = MakeCanvas();
    RectTransform* a = MakeRect("A", canvas->transform());
    RectTransform* b = MakeRect("B", *a);
    RectTransform* c = MakeRect("C", *b);
    RectTransform* d = MakeRect("D", *c);
    RectTransform* e = MakeRect("E", *b);
    AddGroup(*a, 0.5f, true, true);
    AddGroup(*b, 0.5f, false, true);
    AddGroup(*c, 0.8f, true, true, true);
    AddGroup(*e, 0.1f, true, false)->SetEnabled(false);

    struct Expected {
        RectTransform* at;
        float alpha;
        bool interactable, blocks;
    };
    const Expected cases[] = {
        {a, 0.5f, true, true}, {b, 0.25f, false, true}, {c, 0.8f, true, true},
        {d, 0.8f, true, true}, {e, 0.25f, false, true},  // a switched-off group counts for nothing
    };
    for (const Expected& x : cases) {
        const CanvasGroup::State state = CanvasGroup::StateOf(x.at->gameObject());
        EXPECT_FLOAT_EQ(state.alpha, x.alpha) << x.at->name();
        EXPECT_EQ(state.interactable, x.interactable) << x.at->name();
        EXPECT_EQ(state.blocksRaycasts, x.blocks) << x.at->name();
    }
}

TEST(CanvasGroupState, TheChildrenOfAGroupFadeWithIt) {
    App app;
    MakeCamera();
    Canvas* canvas = MakeCanvas();
    RectTransform* outer = MakeRect("Outer", canvas->transform());
    RectTransform* inner = MakeRect("Inner", *outer);
    AddGroup(*outer, 0.5f, true, true);
    AddGroup(*inner, 0.5f, true, true);
    MakeImage("White", *inner, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200}},
              Color::white());
    // A quarter of white over the background (10, 20, 30).
    const Rgba8 seen = PixelAt(Capture(app), {360, 640});
    // Red should be about 71; if only one of the two groups counted, it would be about 132.
    EXPECT_NEAR(seen.r, 10 + 0.25 * 245, 2);
    EXPECT_NEAR(seen.g, 20 + 0.25 * 235, 2);
    EXPECT_NEAR(seen.b, 30 + 0.25 * 225, 2);
}

TEST(CanvasGroupState, AButtonUnderANonInteractableGroupDoesNotClick) {
    App app;
    MakeCamera();
    Canvas* canvas = MakeCanvas();
    // Stretched over the whole canvas, with anchors from 0 to 1 and no extra size.
    RectTransform* panel =
        MakeRect("Panel", canvas->transform(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    CanvasGroup* group = AddGroup(*panel, 1, false, true);
    Image* image = MakeImage("Button", *panel, {}, Color::white());
    auto* button = image->gameObject().AddComponent<Button>();
    int clicks = 0;
    button->onClick().AddListener([&] { ++clicks; });
    app.Frame();

    EXPECT_FALSE(button->IsInteractable());
    EXPECT_EQ(button->currentState(), Selectable::State::Disabled);
    EXPECT_EQ(image->tint(), button->colors().disabled);
    Tap(app, {360, 640});
    EXPECT_EQ(clicks, 0);

    // The same tap now clicks, which shows that the first one was stopped by the group and did not
    // just miss the button.
    group->SetInteractable(true);
    Tap(app, {360, 640});
    EXPECT_EQ(clicks, 1);
}

TEST(CanvasGroupState, TweensFadeAGroupThroughItsColour) {
    App app;
    MakeCamera();
    Canvas* canvas = MakeCanvas();
    RectTransform* panel = MakeRect("Panel", canvas->transform());
    CanvasGroup* group = AddGroup(*panel, 1, true, true);
    Tween::Fade(*group, 0, 0.5);
    // Half of the 30 frames that 0.5 s takes. No ease is set here, so the test asks only for a
    // value strictly between the ends.
    app.RunFrames(15);
    EXPECT_GT(group->alpha(), 0);
    EXPECT_LT(group->alpha(), 1);
    app.RunFrames(15);
    EXPECT_EQ(group->alpha(), 0);
}

}  // namespace
}  // namespace crumble
