/*
 * Feeds input events to the app and checks what game code reads back: button and key edges, typed
 * text, scripted timing, the UI hook, touches and the translation of SDL events. Injected events
 * wait in a queue until the input phase of app.Frame(), so the tests inject first, run a frame,
 * then read. Edges last for one frame while held state carries over. The SDL tests need no app,
 * since Translate turns one event into an optional InputEvent.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/input/SdlInput.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/render/SceneFixture.h"

namespace crumble {
namespace {

using namespace test;

// The three flags are compared as one value, so a failure shows the whole state of the button and
// not a single flag.
struct PointerState {
    bool down, held, up;
    bool operator==(const PointerState&) const = default;
};

// GoogleTest finds this operator by argument lookup and prints the fields with it when a
// comparison fails.
std::ostream& operator<<(std::ostream& out, const PointerState& s) {
    return out << "{down " << s.down << ", held " << s.held << ", up " << s.up << "}";
}

PointerState Primary() {
    return {Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0)};
}

TEST(PointerEdges, APressIsDownForOneFrameThenHeldUntilReleased) {
    App app;
    Input::InjectPointerDown({100, 200});
    EXPECT_EQ(Primary(), (PointerState{false, false, false}));  // nothing until the input phase
    app.Frame();
    EXPECT_EQ(Primary(), (PointerState{true, true, false}));
    EXPECT_EQ(Input::mousePosition(), Vector3(100, 200, 0));
    app.Frame();
    EXPECT_EQ(Primary(), (PointerState{false, true, false}));
    // Both events land in the same frame, and the position read afterwards is that of the later
    // one, the release at (160,230).
    Input::InjectPointerMove({150, 220});
    Input::InjectPointerUp({160, 230});
    app.Frame();
    EXPECT_EQ(Primary(), (PointerState{false, false, true}));
    EXPECT_EQ(Input::mousePosition(), Vector3(160, 230, 0));
    app.Frame();
    EXPECT_EQ(Primary(), (PointerState{false, false, false}));
}

TEST(PointerEdges, ATapBetweenTwoFramesGivesBothEdges) {
    App app;
    Input::InjectPointerDown({10, 10});
    Input::InjectPointerUp({10, 10});
    app.Frame();
    // Press and release in one frame set both edges, yet held is already false, so code that polls
    // only the held state misses such a tap.
    EXPECT_EQ(Primary(), (PointerState{true, false, true}));
}

TEST(PointerEdges, ButtonsAreSeparateAndASecondPressWhileHeldIsNoEdge) {
    App app;
    Input::InjectPointerDown({0, 0}, 1);
    app.Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_FALSE(Input::GetMouseButton(0));
    // The button is still down from the frame before, so this press changes nothing and the held
    // state simply goes on.
    Input::InjectPointerDown({0, 0}, 1);
    app.Frame();
    EXPECT_FALSE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_FALSE(Input::GetMouseButton(7));  // no such button
}

// Each case: events before a frame, and what the key reads after it.
struct KeyCase {
    const char* name;
    Key key;
    std::vector<bool> pressBeforeFrame;  // true: down, false: up, per event
    bool down, held, up;
};

// Each case runs in an App of its own, so no key is still held from the case before.
class KeyEdges : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyEdges, ReadAfterOneFrame) {
    const KeyCase& c = GetParam();
    App app;
    for (const bool press : c.pressBeforeFrame)
        press ? Input::InjectKeyDown(c.key) : Input::InjectKeyUp(c.key);
    app.Frame();
    EXPECT_EQ(Input::GetKeyDown(c.key), c.down);
    EXPECT_EQ(Input::GetKey(c.key), c.held);
    EXPECT_EQ(Input::GetKeyUp(c.key), c.up);
    // A frame without events must clear both edges and leave the held state as it was.
    app.Frame();
    EXPECT_FALSE(Input::GetKeyDown(c.key));
    EXPECT_FALSE(Input::GetKeyUp(c.key));
    EXPECT_EQ(Input::GetKey(c.key), c.held);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeyEdges,
    ::testing::Values(KeyCase{"Press", Key::Escape, {true}, true, true, false},
                      KeyCase{"PressAndRelease", Key::R, {true, false}, true, false, true},
                      KeyCase{"ReleaseWithoutPress", Key::Up, {false}, false, false, false},
                      KeyCase{"RepeatedPress", Key::Return, {true, true}, true, true, false},
                      KeyCase{"NoKey", Key::None, {true}, false, false, false}),
    [](const auto& each) { return std::string(each.param.name); });

TEST(KeyEdges, AReleaseInALaterFrameIsAnUpEdge) {
    App app;
    Input::InjectKeyDown(Key::Escape);
    app.Frame();
    Input::InjectKeyUp(Key::Escape);
    app.Frame();
    EXPECT_TRUE(Input::GetKeyUp(Key::Escape));
    EXPECT_FALSE(Input::GetKey(Key::Escape));
}

TEST(TypedText, CollectsTheFramesTextThenClears) {
    App app;
    Input::InjectText("ab");
    // The sign takes several bytes in UTF-8; they must be appended whole, after the text already
    // collected for this frame.
    Input::InjectText("∞");
    app.Frame();
    EXPECT_EQ(Input::inputString(), "ab∞");
    app.Frame();
    EXPECT_EQ(Input::inputString(), "");
}

TEST(InputScript, EventsApplyInTheFirstFrameThatReachesTheirTime) {
    App app;
    // The entries are out of time order on purpose. The press falls in frame 1; the release, due
    // 500 ticks after frame 2, waits for frame 3; the key falls in frame 4.
    Input::Script({{2 * kTicksPerFrame + 500, InputEvent::PointerUp({5, 5})},
                   {kTicksPerFrame, InputEvent::PointerDown({5, 5})},
                   {4 * kTicksPerFrame, InputEvent::KeyDown(Key::Escape)}});
    std::vector<PointerState> frames;
    std::vector<bool> escape;
    for (int i = 0; i < 4; ++i) {
        app.Frame();
        frames.push_back(Primary());
        escape.push_back(Input::GetKeyDown(Key::Escape));
    }
    EXPECT_EQ(frames, (std::vector<PointerState>{{true, true, false},
                                                 {false, true, false},
                                                 {false, false, true},
                                                 {false, false, false}}));
    EXPECT_EQ(escape, (std::vector<bool>{false, false, false, true}));
}

// Hit-tests the pointer on every press, as the board does.
class PressProbe : public Component {
public:
    std::vector<std::pair<std::int64_t, std::string>> hits;

protected:
    void Update() override {
        // The down edge lasts one frame, so a press gives one entry however long the button stays
        // held.
        if (!Input::GetMouseButtonDown(0)) return;
        const Vector3 pointer = Input::mousePosition();
        // A main camera has to exist by the first press, because it is dereferenced here.
        BoxCollider2D* hit = Physics2D::HitTest({pointer.x, pointer.y}, *Camera::main());
        // The frame number is stored with the name, so a press handled one frame early or late
        // fails the test as well.
        hits.emplace_back(Time::frameCount(), hit ? hit->gameObject().name() : "nothing");
    }
};

TEST(InputScript, ScriptedPressesReachTheHitTestOnTheirFrameOnly) {
    App app;
    Camera* camera = MakeCamera(10);
    // The two boxes cover x from -4 to -2 and from 2 to 4, both with y from -1 to 1, which leaves
    // a gap in the middle.
    for (const auto& [name, x] : {std::pair{"left", -3.0f}, std::pair{"right", 3.0f}}) {
        GameObject* piece = GameObject::Create(name);
        piece->transform().SetPosition({x, 0, 0});
        piece->AddComponent<BoxCollider2D>()->SetSize({2, 2});
    }
    auto* probe = GameObject::Create("probe")->AddComponent<PressProbe>();
    // Screen points are worked out from world points inside each box, near an edge and not at the
    // centre, so a small error in the conversion would show.
    const Vector3 right = camera->WorldToScreenPoint({3.5f, 0.5f, 0});
    const Vector3 left = camera->WorldToScreenPoint({-3, -0.9f, 0});
    // A release comes before each new press, since a second press on a held button gives no down
    // edge. The press at (360,640) falls in the gap and must be recorded as "nothing".
    Input::Script({{2 * kTicksPerFrame, InputEvent::PointerDown(right.xy())},
                   {3 * kTicksPerFrame, InputEvent::PointerUp(right.xy())},
                   {5 * kTicksPerFrame, InputEvent::PointerDown({360, 640})},
                   {6 * kTicksPerFrame, InputEvent::PointerUp({360, 640})},
                   {7 * kTicksPerFrame, InputEvent::PointerDown(left.xy())}});
    // The last event is due in frame 7; the two frames after it would show any repeated hit.
    app.RunFrames(9);
    EXPECT_EQ(probe->hits, (std::vector<std::pair<std::int64_t, std::string>>{
                               {2, "right"}, {5, "nothing"}, {7, "left"}}));
}

TEST(PointerOverUI, AsksTheHookAndIsFalseWithoutOne) {
    App app;
    EXPECT_FALSE(Input::IsPointerOverUI());
    // The hook reads the pointer at the time of the call, so its answer changes only after a frame
    // has applied the move.
    Input::SetPointerOverUI([] { return Input::mousePosition().y > 1000; });
    Input::InjectPointerMove({10, 1100});
    app.Frame();
    EXPECT_TRUE(Input::IsPointerOverUI());
    Input::InjectPointerMove({10, 100});
    app.Frame();
    EXPECT_FALSE(Input::IsPointerOverUI());
}

TEST(Touches, CountFingersAndMultiTouchOffCapsAtOne) {
    App app;
    for (const std::int64_t finger : {1, 2}) {
        InputEvent touch;
        touch.type = InputEvent::Type::TouchDown;
        touch.finger = finger;
        // Touch events have no Inject helper in use here, so they are filled in by hand and pushed
        // to the same queue.
        Input::Push(touch);
    }
    app.Frame();
    EXPECT_EQ(Input::touchCount(), 2);
    // The limit applies to the number reported: it drops from 2 to 1 at once, with no frame in
    // between.
    Input::SetMultiTouchEnabled(false);
    EXPECT_EQ(Input::touchCount(), 1);
    InputEvent lift;
    lift.type = InputEvent::Type::TouchUp;
    lift.finger = 1;
    Input::Push(lift);
    // Finger 1 is lifted twice. Fingers go by id, so the repeat must not count again; a bare
    // counter would end at -1.
    Input::Push(lift);
    lift.finger = 2;
    Input::Push(lift);
    app.Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

// The window's events, as SDL delivers them.
SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y) {
    // SDL_Event is a union, so it is zeroed first and only the members that belong to the given
    // type are then filled in.
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event KeyEvent(Uint32 type, SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    // SDL marks the presses it generates while a key stays down with a non-zero repeat.
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

TEST(SdlEvents, PointerPositionsFlipToTheBottomLeftOrigin) {
    const auto down =
        SdlInput::Translate(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 200), 1280);
    ASSERT_TRUE(down.has_value());
    EXPECT_EQ(down->type, InputEvent::Type::PointerDown);
    EXPECT_EQ(down->button, 0);
    // SDL counts y downwards from the top, so in a window 1280 high, 200 becomes 1280 - 200 =
    // 1080.
    EXPECT_EQ(down->position, Vector2(100, 1080));
    const auto up =
        SdlInput::Translate(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 0, 1280), 1280);
    ASSERT_TRUE(up.has_value());
    // The right button is number 1 on the input side, while the left one above is 0.
    EXPECT_EQ(up->button, 1);
    EXPECT_EQ(up->position, Vector2(0, 0));
    // A button without a counterpart gives an empty optional, so no event would reach the queue.
    EXPECT_FALSE(SdlInput::Translate(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 0, 0), 1280));
}

TEST(SdlEvents, KeysMapAndRepeatsAreNoNewPresses) {
    const auto back = SdlInput::Translate(KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE), 1280);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->key, Key::Escape);
    EXPECT_FALSE(SdlInput::Translate(KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE, true), 1280));
    // A key outside the mapping is dropped too, not passed on as Key::None.
    EXPECT_FALSE(SdlInput::Translate(KeyEvent(SDL_KEYDOWN, SDLK_F13), 1280));
    EXPECT_EQ(SdlInput::KeyFor(SDLK_r), Key::R);
    EXPECT_EQ(SdlInput::KeyFor(SDLK_UP), Key::Up);
    EXPECT_EQ(SdlInput::KeyFor(SDLK_7), Key::Digit7);
    EXPECT_EQ(SdlInput::KeyFor(SDLK_AC_BACK), Key::Escape);  // a phone's back button
}

}  // namespace
}  // namespace crumble
