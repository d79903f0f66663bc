/*
 * Opens, closes and reopens panels through the registry and checks that its record of open kinds
 * agrees with the objects under the canvas. The fixture supplies a headless app, templates for
 * three kinds, the registry on its own object and a canvas. Closing drops a kind from the record
 * at once, while the object itself goes when a frame runs, so the tests hold a Ref across the
 * frame to see it die. Several cases then make sure that an old panel's end does not disturb a
 * newer one of the same kind.
 */
#include <gtest/gtest.h>

#include "PanelFixture.h"
#include "platform/ui/Button.h"
#include "services/MessageCenter.h"
#include "services/MessageEvents.h"

namespace crumble::test {
namespace {

using UIManagerTest = PanelFixture;

TEST_F(UIManagerTest, APanelOpensActiveUnderTheCanvasOnceAndIsShownOnce) {
    GameObject* panel = registry().ShowAndGetPanel(UIType::LevelInfo);
    ASSERT_NE(panel, nullptr);
    // The fixture's template is stored inactive, so opening has to activate the copy.
    EXPECT_TRUE(panel->activeInHierarchy());
    EXPECT_EQ(panel->transform().parent(), &canvas().transform());
    EXPECT_EQ(registry().GetPanel(UIType::LevelInfo), panel);
    EXPECT_EQ(PanelOf<LevelInfoPanel>(panel)->shown, 1);

    // Asking again for an open kind gives null, not the open panel; GetPanel is the way to reach
    // that one.
    EXPECT_EQ(registry().ShowAndGetPanel(UIType::LevelInfo), nullptr);
    registry().ShowPanel(UIType::LevelInfo);
    EXPECT_EQ(registry().GetPanel(UIType::LevelInfo), panel);
    EXPECT_EQ(PanelOf<LevelInfoPanel>(panel)->shown, 1);
    EXPECT_EQ(canvas().transform().childCount(), 1);
}

TEST_F(UIManagerTest, RequestsThatCannotOpenDoNothing) {
    struct Case {
        const char* what;
        UIType kind;
    };
    // The fixture writes templates for LevelInfo, Store and RaycastMask alone, so Rank has nothing
    // to load.
    for (const Case& c : {Case{"no template", UIType::None}, Case{"no template", UIType::Discount},
                          Case{"outside the kinds", static_cast<UIType>(19)},
                          Case{"a template that is not there", UIType::Rank}}) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(registry().ShowAndGetPanel(c.kind), nullptr);
        EXPECT_EQ(registry().GetPanel(c.kind), nullptr);
    }
    // A refused request must not leave a half-made object under the canvas.
    EXPECT_EQ(canvas().transform().childCount(), 0);
    EXPECT_TRUE(GetUIPath(UIType::Discount).empty());
    EXPECT_EQ(GetUIPath(UIType::Discount9999), "Prefabs/UI/PanelDiscount9999");
}

TEST_F(UIManagerTest, NoPanelOpensWithoutAnActiveCanvas) {
    canvas().SetActive(false);
    EXPECT_EQ(registry().ShowAndGetPanel(UIType::Store), nullptr);
    // Immediate, so the canvas is already gone for the next request without a frame in between.
    // The fixture's canvas pointer is stale from here until MakeCanvas replaces it.
    GameObject::DestroyImmediate(&canvas());
    EXPECT_EQ(registry().ShowAndGetPanel(UIType::Store), nullptr);
    // A failed open must leave no entry, or the kind would count as open once a canvas is back.
    EXPECT_TRUE(registry().dictUIGameObjects.empty());
    MakeCanvas();
    EXPECT_NE(registry().ShowAndGetPanel(UIType::Store), nullptr);
}

TEST_F(UIManagerTest, TheCloseButtonDestroysThePanelAndTheKindOpensAgainInTheSameFrame) {
    GameObject* first = registry().ShowAndGetPanel(UIType::Store);
    StorePanel* panel = PanelOf<StorePanel>(first);
    ASSERT_TRUE(panel->btnClose);
    panel->btnClose->onClick().Invoke();
    EXPECT_EQ(panel->closed, 1);
    EXPECT_EQ(registry().GetPanel(UIType::Store), nullptr);
    // Taken while the object still exists; it turns false once the frame has destroyed the panel,
    // where the raw pointer would tell nothing.
    const Ref<GameObject> closed(first);
    GameObject* second = registry().ShowAndGetPanel(UIType::Store);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    // The first panel is destroyed here, after the second took its place in the record, and must
    // not take that entry with it.
    app().Frame();
    EXPECT_FALSE(closed);
    EXPECT_EQ(registry().GetPanel(UIType::Store), second);
}

TEST_F(UIManagerTest, AForgottenPanelFadingOutLeavesTheNewOneOfItsKindRegistered) {
    GameObject* fading = registry().ShowAndGetPanel(UIType::LevelInfo);
    // With false the registry forgets the panel but leaves the object alive, so whoever is
    // animating it has to destroy it later.
    registry().HidePanel(UIType::LevelInfo, false);
    EXPECT_EQ(registry().GetPanel(UIType::LevelInfo), nullptr);
    GameObject* next = registry().ShowAndGetPanel(UIType::LevelInfo);
    ASSERT_NE(next, nullptr);
    app().Frame();
    GameObject::Destroy(fading);  // its animation ended
    app().Frame();
    EXPECT_EQ(registry().GetPanel(UIType::LevelInfo), next);
}

TEST_F(UIManagerTest, AllKindsOpenAgainAfterTheSceneGoes) {
    registry().ShowPanel(UIType::Store);
    registry().ShowPanel(UIType::LevelInfo);
    registry().ShowPanel(UIType::RaycastMask);
    // The panels are children of the canvas and go with it, without HidePanel being called. The
    // registry sits on another object and survives, so entries for dead panels must not block a
    // new open.
    GameObject::Destroy(&canvas());  // the scene is unloaded, its canvas with it
    app().Frame();
    MakeCanvas();
    for (const UIType kind : {UIType::Store, UIType::LevelInfo, UIType::RaycastMask}) {
        EXPECT_NE(registry().ShowAndGetPanel(kind), nullptr) << static_cast<int>(kind);
    }
}

TEST_F(UIManagerTest, TheRaycastMaskHasNoPanelAndClosesOnlyThroughTheRegistry) {
    GameObject* mask = registry().ShowAndGetPanel(UIType::RaycastMask);
    ASSERT_NE(mask, nullptr);
    // The mask's template has just a RectTransform, so the registry must manage an object that has
    // no panel component to call.
    EXPECT_EQ(mask->GetComponent<BaseUIPanel>(), nullptr);
    registry().HidePanel(UIType::Store, true);  // another kind: nothing happens
    EXPECT_EQ(registry().GetPanel(UIType::RaycastMask), mask);
    const Ref<GameObject> kept(mask);
    registry().HidePanel(UIType::RaycastMask, true);
    app().Frame();
    EXPECT_FALSE(kept);
    EXPECT_EQ(registry().GetPanel(UIType::RaycastMask), nullptr);
}

TEST_F(UIManagerTest, APanelRedrawsOnRefreshFromItsFirstFrameUntilItGoes) {
    GameObject* object = registry().ShowAndGetPanel(UIType::Store);
    StorePanel* panel = PanelOf<StorePanel>(object);
    MessageCenter::Broadcast(MessageEvents::UI_Refresh);
    EXPECT_EQ(panel->refreshed, 0);  // not subscribed before its first frame
    app().Frame();
    MessageCenter::Broadcast(MessageEvents::UI_Refresh);
    MessageCenter::Broadcast(MessageEvents::UI_Refresh);
    EXPECT_EQ(panel->refreshed, 2);
    int destroyedEvents = 0;
    // The listener refers to a local, which is still in scope when the frame below destroys the
    // panel.
    panel->OnDestroyedEvent.AddListener([&destroyedEvents] { ++destroyedEvents; });
    registry().HidePanel(UIType::Store, true);
    app().Frame();
    EXPECT_EQ(destroyedEvents, 1);
    // The panel was the sole subscriber, so a count above zero would mean a listener left behind
    // by a destroyed object.
    EXPECT_EQ(MessageCenter::ListenerCount(MessageEvents::UI_Refresh), 0u);
}

TEST_F(UIManagerTest, ASecondRegistryLeavesTheFirstInCharge) {
    GameObject::Create("UIManager again")->AddComponent<UIManager>();
    // Gives the newcomer a frame to start up, so the check covers more than the moment of its
    // creation.
    app().Frame();
    EXPECT_EQ(UIManager::Instance(), &registry());
}

}  // namespace
}  // namespace crumble::test
