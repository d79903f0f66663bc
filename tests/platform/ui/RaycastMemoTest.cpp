/*
 * Runs one change at a time beneath a pointer that does not move and checks which object the event
 * system then reports under it. Each case starts from a new app and a new Stage, brings the
 * pointer to rest over Front, applies its change through the stage's pointers and runs two frames.
 * The answer kept by the event system, read by Over, and a raycast made on the spot by FreshHit
 * must both name the expected object.
 */
#include <gtest/gtest.h>

#include <functional>

#include "UIFixture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectMask2D.h"

namespace crumble {
namespace {

using namespace uitest;

// A pointer resting on "Front" (a high canvas) over "Back" (a low one).
// Front sits in a holder whose group lets the pointer through, and its own
// group ignores that; a hidden "Cover" lies on top of it.
struct Stage {
    Canvas* low = nullptr;
    Canvas* high = nullptr;
    RectTransform* holder = nullptr;
    Image* front = nullptr;
    CanvasGroup* frontGroup = nullptr;
    GameObject* cover = nullptr;

    Stage() {
        low = MakeCanvas("Low", 0);
        // 600 units across in the middle of the screen, so it lies beneath the pointer in every
        // case where Front stops taking it.
        MakeImage("Back", low->transform(),
                  {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 600}}, kGreenColor);
        high = MakeCanvas("High", 3);
        holder = MakeRect("Holder", high->transform(),
                          {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200}});
        holder->gameObject().AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
        front = MakeImage("Front", *holder, {}, kRedColor);
        frontGroup = front->gameObject().AddComponent<CanvasGroup>();
        // Without this the holder's group would let the pointer through Front too, and no case
        // could start from Front.
        frontGroup->SetIgnoreParentGroups(true);
        cover = &MakeImage("Cover", front->transform(), {}, kBlueColor)->gameObject();
        cover->SetActive(false);
    }
};

std::string Over(const EventSystem& events) {
    const GameObject* over = events.pointer().pointerEnter.get();
    return over ? over->name() : "nothing";
}

std::string FreshHit(const EventSystem& events, Vector2 at) {
    const auto hit = events.RaycastAt(at);
    return hit ? hit->gameObject->name() : "nothing";
}

// The event system keeps the last frame's raycast while nothing changed; every
// kind of change under a pointer at rest must still be found in the next frame.
TEST(RaycastMemo, APointerAtRestFindsWhatTheInterfaceChangedUnderIt) {
    struct Case {
        const char* change;
        std::function<void(Stage&)> make;
        const char* expected;
    };
    const Case cases[] = {
        {"nothing", [](Stage&) {}, "Front"},
        {"a hidden cover shown", [](Stage& s) { s.cover->SetActive(true); }, "Cover"},
        {"the target hidden", [](Stage& s) { s.front->gameObject().SetActive(false); }, "Back"},
        {"the graphic switched off", [](Stage& s) { s.front->SetEnabled(false); }, "Back"},
        {"its raycast switch off", [](Stage& s) { s.front->SetRaycastTarget(false); }, "Back"},
        {"its group lets the pointer through",
         [](Stage& s) { s.frontGroup->SetBlocksRaycasts(false); }, "Back"},
        {"its group heeds the holder's again",
         [](Stage& s) { s.frontGroup->SetIgnoreParentGroups(false); }, "Back"},
        {"its canvas sorted below", [](Stage& s) { s.high->SetSortingOrder(-1); }, "Back"},
        {"its canvas switched off", [](Stage& s) { s.high->SetEnabled(false); }, "Back"},
        {"its canvas destroyed", [](Stage& s) { GameObject::Destroy(&s.high->gameObject()); },
         "Back"},
        {"the target destroyed", [](Stage& s) { GameObject::Destroy(&s.front->gameObject()); },
         "Back"},
        {"the target moved away",
         [](Stage& s) {
             // Front is 100 wide, so it now spans 610 to 710 and the pointer at 360 meets Back.
             s.front->rectTransform().SetAnchoredPosition({300, 0});
         },
         "Back"},
        {"its holder moved away",
         [](Stage& s) {
             s.holder->SetAnchoredPosition({0, 300});
         },
         "Back"},
        {"put under a mask that clips it away",
         [](Stage& s) {
             // The window spans 635 to 685 across, so the pointer lies outside the part of Front
             // that the mask lets show.
             RectTransform* window =
                 MakeRect("Window", s.high->transform(),
                          {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 0}, {50, 50}});
             window->gameObject().AddComponent<RectMask2D>();
             s.front->transform().SetParent(window, true);
         },
         "Back"},
        {"a new canvas on top",
         [](Stage&) {
             // Order 5 beats High's 3, and the default placement puts a 100x100 image right under
             // the pointer.
             Canvas* top = MakeCanvas("Top", 5);
             MakeImage("TopImage", top->transform(), {}, kBlueColor);
         },
         "TopImage"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        // Changes such as Destroy cannot be undone, so no case shares an app or a stage with
        // another.
        App app;
        MakeCamera();
        Stage stage;
        const Vector2 centre{360, 640};
        PointerMove(app, centre);
        app.Frame();
        const EventSystem& events = *EventSystem::current();
        // Without this check a case expecting Back could pass although Front had never been hit. A
        // failure here ends the whole test, not just the one case.
        ASSERT_EQ(Over(events), "Front");

        c.make(stage);
        app.Frame();  // what is destroyed goes at the end of this frame
        app.Frame();
        EXPECT_EQ(Over(events), c.expected);
        // The raycast made now tells two failures apart: if only the line above fails, the kept
        // answer is stale; if both fail, the raycast itself misses the change.
        EXPECT_EQ(FreshHit(events, centre), c.expected);
    }
}

}  // namespace
}  // namespace crumble
