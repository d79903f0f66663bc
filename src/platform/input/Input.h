#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ticks.h"
#include "platform/input/InputEvent.h"
#include "platform/input/Key.h"

namespace crumble {

// The primary pointer (mouse, or the touch that drives it), three mouse
// buttons and a few keys, read by game code through the static calls below.
//
// Events wait in a queue until the input-edges phase at the start of a frame
// (App.cpp), which applies them in order: a button that went down during the
// wait reads as down for that one frame (GetMouseButtonDown), one that went up
// as up (GetMouseButtonUp), both if it was tapped between two frames.
// Events come from the window, or in headless runs from a script or a test.
// The input is the current one from construction to destruction; the app owns it.
class Input {
public:
    static constexpr int kButtons = 3;

    Input();
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    static Input& Current();

    // --- what game code reads ---
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // Screen pixels from the bottom-left corner; z is 0.
    static Vector3 mousePosition();
    static int touchCount();
    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);
    // Text typed since the last frame (UTF-8).
    static const std::string& inputString();

    static bool multiTouchEnabled();
    // With multi-touch off, touchCount never reads above 1.
    static void SetMultiTouchEnabled(bool enabled);

    // Whether the pointer is over an interface element, as the interface
    // layer answers through the hook; false while no hook is set.
    static void SetPointerOverUI(std::function<bool()> test);
    static bool IsPointerOverUI();

    // --- feeding ---
    static void Push(InputEvent event);
    static void InjectPointerDown(Vector2 screen, int button = 0);
    static void InjectPointerUp(Vector2 screen, int button = 0);
    static void InjectPointerMove(Vector2 screen);
    static void InjectKeyDown(Key key);
    static void InjectKeyUp(Key key);
    static void InjectText(std::string utf8);
    // Queues timed events (a replay); they are applied in time order, each in
    // the first frame whose time has reached it.
    static void Script(std::vector<ScriptedInput> events);

    // --- frame phase ---
    // The input-edges phase: clears last frame's edges, then applies the
    // script events due by `now` and the queued events.
    void BeginFrame(Ticks now);

private:
    void Apply(const InputEvent& event);
    void ApplyPointer(const InputEvent& event);
    void ApplyKey(const InputEvent& event);

    struct Button {
        bool held = false;
        bool down = false;
        bool up = false;
    };
    std::array<Button, kButtons> buttons_{};
    std::array<Button, static_cast<std::size_t>(Key::Count)> keys_{};
    Vector2 pointer_;
    std::vector<std::int64_t> fingers_;
    std::string typed_;
    bool multiTouch_ = true;
    std::function<bool()> pointerOverUI_;

    std::vector<InputEvent> queue_;
    std::vector<ScriptedInput> script_;  // sorted by time, not yet applied
    Input* previous_;
};

}  // namespace crumble
