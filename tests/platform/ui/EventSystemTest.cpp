/*
 * Drives pointer input through the event system and checks which object is hit, which handlers
 * hear about it and in what order. The raycast test peels a stack of graphics layer by layer; the
 * button tests share a fixture with a button, a child label and recorder components that append to
 * one log, so the log shows the order across objects. Presses, moves and releases are separate
 * steps sent through the app. The last test asks whether the pointer is over UI at all.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "UIFixture.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectMask2D.h"

namespace crumble {
namespace {

using namespace uitest;

// Writes down every pointer event its object hears, as "<name> <event>".
class Recorder : public Component,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler {
public:
    // Keeps the address of the log, not a copy, so the vector must stay alive while its object can
    // still receive events.
    explicit Recorder(std::vector<std::string>& log) : log_(&log) {}

    void OnPointerEnter(PointerEventData&) override { Note("enter"); }
    void OnPointerExit(PointerEventData&) override { Note("exit"); }
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }

private:
    void Note(const char* what) { log_->push_back(name() + " " + what); }
    std::vector<std::string>* log_;
};

// Hears only the pointer coming and going, as a label would if it listened.
class HoverRecorder : public Component, public IPointerEnterHandler, public IPointerExitHandler {
public:
    // Being no press or click handler, it leaves presses on the label to the button above it in
    // the tree.
    explicit HoverRecorder(std::vector<std::string>& log) : log_(&log) {}

    void OnPointerEnter(PointerEventData&) override { log_->push_back(name() + " enter"); }
    void OnPointerExit(PointerEventData&) override { log_->push_back(name() + " exit"); }

private:
    std::vector<std::string>* log_;
};

// Takes drags, and writes them down.
class DragRecorder : public Component,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
public:
    explicit DragRecorder(std::vector<std::string>& log) : log_(&log) {}

    void OnBeginDrag(PointerEventData&) override { log_->push_back("begin drag"); }
    void OnDrag(PointerEventData& data) override {
        log_->push_back("drag " + std::to_string(static_cast<int>(data.delta.y)));
    }
    void OnEndDrag(PointerEventData&) override { log_->push_back("end drag"); }

private:
    std::vector<std::string>* log_;
};

// Fails on each press, to show that one broken handler does not keep the others from hearing.
class Thrower : public Component, public IPointerDownHandler {
public:
    void OnPointerDown(PointerEventData&) override { throw std::runtime_error("handler broke"); }
};

// Asks the current event system directly, without moving the pointer, so an app must be alive; a
// miss comes back as "nothing".
std::string HitName(Vector2 at) {
    const auto hit = EventSystem::current()->RaycastAt(at);
    return hit ? hit->gameObject->name() : "nothing";
}

TEST(Raycast, FindsTheTopMostTargetAndLetsThePointerThroughTheRest) {
    App app;
    MakeCamera();
    Canvas* low = MakeCanvas("Low", 0);
    Image* back =
        MakeImage("Back", low->transform(),
                  {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400}}, kGreenColor);
    Image* cover = MakeImage("Cover", back->transform(), {}, kBlueColor);    // child over parent
    Image* cover2 = MakeImage("Cover2", back->transform(), {}, kBlueColor);  // later sibling on top
    Canvas* high = MakeCanvas("High", 3);
    Image* front =
        MakeImage("Front", high->transform(),
                  {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200}}, kRedColor);
    // The middle of the screen, shared by the graphics. Back spans 160..560 across and Front
    // 260..460, so x 510 is past Front yet on Back.
    const Vector2 centre{360, 640};
    app.Frame();

    EXPECT_EQ(HitName(centre), "Front");
    EXPECT_EQ(HitName({360 + 150, 640}), "Back");
    EXPECT_EQ(HitName({20, 20}), "nothing");

    // From here the top target is taken out one way at a time: no raycast target, a disabled
    // component, an inactive object. No frame runs between, so a hit must follow the change at
    // once.
    front->SetRaycastTarget(false);
    EXPECT_EQ(HitName(centre), "Cover2");
    cover2->SetEnabled(false);
    EXPECT_EQ(HitName(centre), "Cover");
    cover->gameObject().SetActive(false);
    EXPECT_EQ(HitName(centre), "Back");

    front->SetRaycastTarget(true);
    auto* group = front->gameObject().AddComponent<CanvasGroup>();
    group->SetBlocksRaycasts(false);
    EXPECT_EQ(HitName(centre), "Back");
    group->SetBlocksRaycasts(true);
    EXPECT_EQ(HitName(centre), "Front");

    // Clipped away by a mask, a graphic is not there for the pointer either.
    RectTransform* window = MakeRect("Window", high->transform(),
                                     {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 50}});
    window->gameObject().AddComponent<RectMask2D>();
    // Without keeping its world position, Front stays centred in the window, which spans 335..385
    // across. At x 420 Front's own rectangle still reaches, but the mask cuts it off, so the hit
    // falls to Back.
    front->transform().SetParent(window, false);
    EXPECT_EQ(HitName(centre), "Front");
    EXPECT_EQ(HitName({360 + 60, 640}), "Back");
}

class Clicks : public ::testing::Test {
protected:
    void SetUp() override {
        MakeCamera();
        Canvas* canvas = MakeCanvas();
        Image* image = MakeImage("Button", canvas->transform(),
                                 {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}},
                                 Color::white());
        button_ = image->gameObject().AddComponent<Button>();
        button_->onClick().AddListener([this] { ++clicks_; });
        image->gameObject().AddComponent<Recorder>(log_);
        Image* label = MakeImage("Label", image->transform(),
                                 {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}},
                                 Color::black());
        label->gameObject().AddComponent<HoverRecorder>(log_);
        app_.Frame();
    }

    // What the listeners write to outlives the app, whose objects may still call them.
    int clicks_ = 0;
    std::vector<std::string> log_;
    App app_;
    Button* button_ = nullptr;
    // The button spans 260..460 across and the label 310..410, so x 440 is on the button beside
    // its label; the point for the label lies on both.
    const Vector2 onButton_{360 + 80, 640};
    const Vector2 onLabel_{360, 640};
    const Vector2 away_{100, 100};
};

struct GestureCase {
    const char* name;
    std::vector<std::pair<char, Vector2>> steps;  // d(own), m(ove), u(p), t(ap)
    int clicks;
};

TEST_F(Clicks, APressAndReleaseOnTheSameButtonClickIt) {
    const Vector2 on = onButton_, label = onLabel_, off = away_;
    // A click needs its press and release on the same button, wherever the pointer went between.
    // The last case moves to x 480, outside the button, and still clicks because nothing added
    // here takes drags.
    const GestureCase cases[] = {
        {"a tap", {{'t', on}}, 1},
        {"down and up in two frames", {{'d', on}, {'u', on}}, 1},
        {"down on the label, up on the button", {{'d', label}, {'u', on}}, 1},
        {"down, out and back in, up", {{'d', on}, {'m', off}, {'m', on}, {'u', on}}, 1},
        {"down, then out and up outside", {{'d', on}, {'m', off}, {'u', off}}, 0},
        {"down outside, up on the button", {{'d', off}, {'m', on}, {'u', on}}, 0},
        {"down and a drag that comes back", {{'d', on}, {'m', on + Vector2{40, 0}}, {'u', on}}, 1},
    };
    for (const GestureCase& c : cases) {
        clicks_ = 0;
        for (const auto& [kind, at] : c.steps) {
            if (kind == 'd') PointerDown(app_, at);
            if (kind == 'm') PointerMove(app_, at);
            if (kind == 'u') PointerUp(app_, at);
            if (kind == 't') Tap(app_, at);
        }
        EXPECT_EQ(clicks_, c.clicks) << c.name;
        // Moves off the button so that the next case does not start hovering.
        PointerMove(app_, away_);
    }
}

TEST_F(Clicks, LeavingWhilePressedExitsAndTheUpStillComes) {
    PointerMove(app_, onButton_);
    PointerDown(app_, onButton_);
    PointerMove(app_, away_);
    PointerUp(app_, away_);
    // The enter comes from the first move. Leaving does not end the press, so the button still
    // gets the up after its exit, but no click.
    const std::vector<std::string> expected{"Button enter", "Button down", "Button exit",
                                            "Button up"};
    EXPECT_EQ(log_, expected);
    EXPECT_EQ(clicks_, 0);
    EXPECT_EQ(button_->currentState(), Selectable::State::Normal);
}

TEST_F(Clicks, MovingFromTheLabelOntoTheButtonDoesNotLeaveTheButton) {
    PointerMove(app_, onLabel_);
    PointerMove(app_, onButton_);
    PointerMove(app_, away_);
    // The label is the button's child, so being on it counts as being on both: enters run from the
    // child up, and moving to the bare button ends the label's hover alone.
    const std::vector<std::string> expected{"Label enter", "Button enter", "Label exit",
                                            "Button exit"};
    EXPECT_EQ(log_, expected);
}

TEST_F(Clicks, TheButtonShowsItsStateAsATint) {
    // The first four colours are the tints for normal, hovered, pressed and not interactable, as
    // the checks below read them.
    button_->SetColors({Color::white(), {0, 1, 0, 1}, {1, 0, 0, 1}, {0, 0, 1, 1}, 1, 0});
    Image* image = button_->gameObject().GetComponent<Image>();
    PointerMove(app_, onButton_);
    EXPECT_EQ(image->tint(), (Color{0, 1, 0, 1}));
    PointerDown(app_, onButton_);
    EXPECT_EQ(image->tint(), (Color{1, 0, 0, 1}));
    // The pointer is still over the button, so the release goes back to the hovered tint, not the
    // normal one.
    PointerUp(app_, onButton_);
    EXPECT_EQ(image->tint(), (Color{0, 1, 0, 1}));
    PointerMove(app_, away_);
    EXPECT_EQ(image->tint(), Color::white());
    button_->SetInteractable(false);
    app_.Frame();
    EXPECT_EQ(image->tint(), (Color{0, 0, 1, 1}));
}

TEST_F(Clicks, ADragPastTheThresholdTakesTheGestureFromTheButton) {
    std::vector<std::string> drags;
    // The recorder sits on the canvas object, the button's parent, so the drag has to climb past
    // the button to find it.
    button_->transform().parent()->gameObject().AddComponent<DragRecorder>(drags);
    PointerDown(app_, onButton_);
    PointerMove(app_, onButton_ + Vector2{0, 5});  // under the threshold
    EXPECT_TRUE(drags.empty());
    PointerMove(app_, onButton_ + Vector2{0, 20});
    // The button lets go as the drag begins, and hears nothing at the release.
    const std::vector<std::string> heard{"Button enter", "Button down", "Button up"};
    EXPECT_EQ(log_, heard);
    PointerMove(app_, onButton_ + Vector2{0, 30});
    PointerUp(app_, onButton_);
    // The first drag step counts from the previous move, 20 - 5 = 15, not from the press; the next
    // is 30 - 20 = 10. The release lies 30 lower but adds no step.
    const std::vector<std::string> expected{"begin drag", "drag 15", "drag 10", "end drag"};
    EXPECT_EQ(drags, expected);
    EXPECT_EQ(clicks_, 0);
    EXPECT_EQ(log_, heard);
}

TEST_F(Clicks, AHandlerThatThrowsIsLoggedAndTheOthersStillHear) {
    button_->gameObject().AddComponent<Thrower>();
    LogCapture logged;
    Tap(app_, onButton_);
    EXPECT_TRUE(logged.Has("handler broke")) << "the failure is logged";
    EXPECT_EQ(clicks_, 1);
    app_.Frame();
}

TEST(PointerOverUI, TrueOverAPanelAndFalseOverTheBoard) {
    App app;
    MakeCamera();
    GameObject* board = GameObject::Create("Board");
    board->AddComponent<SpriteRenderer>()->SetSprite(SvgSprite(
        "<svg xmlns='http://www.w3.org/2000/svg' width='640' height='640'><rect width='640' "
        "height='640' fill='#FFFFFF'/></svg>"));
    Canvas* canvas = MakeCanvas();
    MakeImage("TopBar", canvas->transform(), {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 200}},
              kBlueColor);
    // A full-screen layer that catches nothing lies over both.
    MakeImage("Shade", canvas->transform(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}},
              Color::clear())
        ->SetRaycastTarget(false);

    // The bar takes the top 200 of 1280, so y 1200 is on it and 640 is below it.
    PointerMove(app, {360, 1200});
    EXPECT_TRUE(Input::IsPointerOverUI());
    PointerMove(app, {360, 640});
    EXPECT_FALSE(Input::IsPointerOverUI());
}

}  // namespace
}  // namespace crumble
