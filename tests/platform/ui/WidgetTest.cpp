/*
 * Drives toggles, buttons, tweens, events and copied widgets through a running app and checks what
 * is shown and what listeners hear. The toggle tests share a fixture that makes the camera and
 * canvas, records reported changes in heard_ and taps at a toggle's centre on the screen; the
 * other tests build their own app. Where pointer input is used, a frame runs after the widgets are
 * built and before the first press.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "UIFixture.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/UIEvent.h"

namespace crumble {
namespace {

using namespace uitest;

class Toggles : public ::testing::Test {
protected:
    void SetUp() override {
        MakeCamera();
        canvas_ = MakeCanvas();
    }

    // A toggle 100 wide in a row across the middle, with a mark inside.
    Toggle* MakeToggle(int index, bool on) {
        // The centres lie 150 apart starting at -200, so indices 0, 1 and 2 sit at -200, -50 and
        // 100, which leaves 50 free between boxes 100 wide.
        Image* box = MakeImage("Toggle" + std::to_string(index), canvas_->transform(),
                               {{0.5f, 0.5f},
                                {0.5f, 0.5f},
                                {0.5f, 0.5f},
                                {-200.0f + 150.0f * static_cast<float>(index), 0},
                                {100, 100}},
                               Color::white());
        Image* mark = MakeImage("Mark", box->transform(), {}, kGreenColor);
        // The mark lies inside the box; with its raycast off, a tap there goes to the box, which
        // carries the Toggle.
        mark->SetRaycastTarget(false);
        auto* toggle = box->gameObject().AddComponent<Toggle>();
        // The starting value is set quietly and before the listener is added, so the setup leaves
        // nothing in heard_.
        toggle->SetIsOnWithoutNotify(on);
        toggle->SetGraphic(mark);
        toggle->onValueChanged().AddListener([this, index](bool value) {
            heard_.push_back(std::to_string(index) + (value ? " on" : " off"));
        });
        return toggle;
    }

    Vector2 At(Toggle& toggle) {
        return ScreenCentre(dynamic_cast<RectTransform&>(toggle.transform()));
    }

    std::vector<std::string> heard_;  // outlives the app, whose objects may still call
    App app_;
    Canvas* canvas_ = nullptr;
};

TEST_F(Toggles, AClickFlipsItAndTheMarkShowsOnlyWhileOn) {
    Toggle* toggle = MakeToggle(0, false);
    app_.Frame();
    EXPECT_EQ(toggle->graphic()->transitionAlpha(), 0);
    Tap(app_, At(*toggle));
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(toggle->graphic()->transitionAlpha(), 1);
    Tap(app_, At(*toggle));
    EXPECT_FALSE(toggle->isOn());
    // Neither this quiet change nor the tap on the disabled toggle may be reported, which is why
    // the list at the end holds the first two taps and nothing more.
    toggle->SetIsOnWithoutNotify(true);
    toggle->SetInteractable(false);
    Tap(app_, At(*toggle));
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(heard_, (std::vector<std::string>{"0 on", "0 off"}));
}

TEST_F(Toggles, InAGroupOneIsOnAtATime) {
    auto* group = canvas_->gameObject().AddComponent<ToggleGroup>();
    Toggle* first = MakeToggle(0, true);
    Toggle* second = MakeToggle(1, false);
    Toggle* third = MakeToggle(2, false);
    for (Toggle* t : {first, second, third}) t->SetGroup(group);
    app_.Frame();
    // Whatever joining the group reported is dropped, so that the list below shows the tap alone.
    heard_.clear();

    Tap(app_, At(*second));
    EXPECT_FALSE(first->isOn());
    EXPECT_TRUE(second->isOn());
    EXPECT_FALSE(third->isOn());
    // The toggle that gives up its place reports before the one that takes it.
    EXPECT_EQ(heard_, (std::vector<std::string>{"0 off", "1 on"}));

    Tap(app_, At(*second));  // the one that is on stays on
    EXPECT_TRUE(second->isOn());

    // Until now the group refused to be left with none on; with switching off allowed, the same
    // tap leaves it empty.
    group->SetAllowSwitchOff(true);
    Tap(app_, At(*second));
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST(ButtonSprites, ASpriteSwapShowsThePressedPictureWhilePressed) {
    App app;
    MakeCamera();
    Canvas* canvas = MakeCanvas();
    Image* image = MakeImage("Button", canvas->transform(), {}, Color::white());
    auto normal = SvgSprite("<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'/>");
    auto pressed = SvgSprite("<svg xmlns='http://www.w3.org/2000/svg' width='12' height='12'/>");
    image->SetSprite(normal);
    auto* button = image->gameObject().AddComponent<Button>();
    button->SetTransition(Selectable::Transition::SpriteSwap);
    button->SetSpriteState({nullptr, pressed, nullptr});
    app.Frame();
    PointerDown(app, {360, 640});
    // The swap shows in activeSprite. After the release that is the assigned picture again,
    // although no sprite was given for the other states.
    EXPECT_EQ(image->activeSprite(), pressed);
    PointerUp(app, {360, 640});
    EXPECT_EQ(image->activeSprite(), normal);
    EXPECT_EQ(image->sprite(), normal);
}

TEST(GraphicTweens, ImagesAndTextsFadeThroughTheirColour) {
    App app;
    MakeCamera();
    Canvas* canvas = MakeCanvas();
    Image* backdrop = MakeImage("Backdrop", canvas->transform(), {}, Color::black().WithAlpha(0));
    // A panel's dim backdrop: black, faded in to 0.75 over 0.35 s.
    Tween::Fade(*backdrop, 0.75f, 0.35);
    // At 60 frames a second, 21 frames are 21 / 60 = 0.35 s, exactly the length of the fade, so
    // the last of them must reach the end value.
    app.RunFrames(21);
    EXPECT_FLOAT_EQ(backdrop->color().a, 0.75f);
    EXPECT_EQ(backdrop->color().r, 0);
}

TEST(UIEventListeners, RunInOrderKeepTheirStateAndSkipGoneOwners) {
    App app;
    UIEvent<int> event;
    std::vector<std::string> heard;
    // The counter lives in the closure, so the event has to call the listener it stores: a fresh
    // copy for each call would say "call 1" both times.
    event.AddListener([&heard, calls = 0](int value) mutable {
        heard.push_back("first " + std::to_string(value) + " call " + std::to_string(++calls));
    });
    GameObject* owner = GameObject::Create("Owner");
    event.AddListener(*owner, [&heard](int) { heard.push_back("owned"); });
    // The exception must not leave Invoke: it is logged, and the listener added after this one
    // still runs. The returned handle is what removes this listener later.
    const auto broken = event.AddListener([](int) { throw std::runtime_error("listener broke"); });
    event.AddListener([&heard](int) { heard.push_back("last"); });

    uitest::LogCapture logged;
    event.Invoke(1);
    EXPECT_TRUE(logged.Has("listener broke"));
    event.RemoveListener(broken);
    GameObject::DestroyImmediate(owner);
    // Of the four listeners one was removed by its handle and one belonged to the destroyed owner,
    // so the first and the last are left, in their old order.
    event.Invoke(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"first 1 call 1", "owned", "last", "first 2 call 2",
                                               "last"}));
    EXPECT_EQ(event.listenerCount(), 2u);
}

TEST(UICopies, ACopiedWidgetPointsIntoItsOwnCopy) {
    App app;
    MakeCamera();
    Canvas* canvas = MakeCanvas();
    Image* box = MakeImage("Toggle", canvas->transform(),
                           {{0, 1}, {0, 1}, {0, 1}, {30, -40}, {100, 60}}, Color::white());
    Image* mark = MakeImage("Mark", box->transform(), {}, kGreenColor);
    auto* toggle = box->gameObject().AddComponent<Toggle>();
    toggle->SetGraphic(mark);

    GameObject* copy = GameObject::Instantiate(box->gameObject(), &canvas->transform());
    auto* copied = copy->GetComponent<Toggle>();
    ASSERT_NE(copied, nullptr);
    // References inside the copied tree have to be redirected to the copies; otherwise the copy
    // would still point at the original's mark.
    EXPECT_EQ(copied->graphic(),
              copy->transform().Find("Mark")->gameObject().GetComponent<Image>());
    // No target graphic was set by hand; the copy's target is the image on its own object.
    EXPECT_EQ(copied->targetGraphic(), copy->GetComponent<Image>());
    auto& rect = dynamic_cast<RectTransform&>(copy->transform());
    EXPECT_EQ(rect.anchoredPosition(), (Vector2{30, -40}));
    EXPECT_EQ(rect.sizeDelta(), (Vector2{100, 60}));
    EXPECT_EQ(copied->onValueChanged().listenerCount(), 0u);

    // The original was never switched by the test, so it is on by default. If the copy still
    // shared its mark, switching the copy off would hide that mark, and its alpha would no longer
    // be 1.
    copied->SetIsOn(false);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(mark->transitionAlpha(), 1);
}

}  // namespace
}  // namespace crumble
