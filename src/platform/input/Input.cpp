/*
 * Holds the pointer, button, key, finger and text state that game code polls through static calls
 * on the current input. Push and Script only store events; BeginFrame clears the old edges and
 * passes what is due to Apply, so this state changes at one point in the frame and stays the same
 * for all readers until the next. The multi-touch switch and the interface hook take effect at
 * once instead. With no current input, fed events are dropped with a logged error.
 */
#include "platform/input/Input.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace crumble {
namespace {

// Each thread has its own current input, so the static calls reach an input only on the thread
// that constructed it.
thread_local Input* g_current = nullptr;

bool ValidButton(int button) {
    return button >= 0 && button < Input::kButtons;
}

std::size_t KeyIndex(Key key) {
    return static_cast<std::size_t>(key);
}

// Count is the size of the key array and would index one past its end; None has a slot, but it is
// never set or read.
bool ValidKey(Key key) {
    return key > Key::None && key < Key::Count;
}

// inputString returns a reference, so its empty answer needs a string that outlives the call.
const std::string& NoText() {
    static const std::string empty;
    return empty;
}

}  // namespace

// Inputs nest: each remembers the one it replaced and its destructor puts that one back. They must
// therefore be destroyed in the reverse order of construction, or the current pointer would end up
// on a dead input.
Input::Input() : previous_(g_current) {
    g_current = this;
}
Input::~Input() {
    g_current = previous_;
}

// Needs a live input on this thread; unlike the readers below, it does not check for one.
Input& Input::Current() {
    return *g_current;
}

// ---------------------------------------------------------------------------
// Reading

bool Input::GetMouseButton(int button) {
    return g_current && ValidButton(button) &&
           g_current->buttons_[static_cast<std::size_t>(button)].held;
}

// Reading does not use up the edge: every caller gets the same answer until the next BeginFrame.
bool Input::GetMouseButtonDown(int button) {
    return g_current && ValidButton(button) &&
           g_current->buttons_[static_cast<std::size_t>(button)].down;
}

bool Input::GetMouseButtonUp(int button) {
    return g_current && ValidButton(button) &&
           g_current->buttons_[static_cast<std::size_t>(button)].up;
}

Vector3 Input::mousePosition() {
    return g_current ? Vector3(g_current->pointer_) : Vector3();
}

int Input::touchCount() {
    if (!g_current) return 0;
    // Fingers are tracked with multi-touch off too, so turning it on shows the real count at once.
    const int count = static_cast<int>(g_current->fingers_.size());
    return g_current->multiTouch_ ? count : std::min(count, 1);
}

bool Input::GetKey(Key key) {
    return g_current && ValidKey(key) && g_current->keys_[KeyIndex(key)].held;
}
bool Input::GetKeyDown(Key key) {
    return g_current && ValidKey(key) && g_current->keys_[KeyIndex(key)].down;
}
bool Input::GetKeyUp(Key key) {
    return g_current && ValidKey(key) && g_current->keys_[KeyIndex(key)].up;
}

const std::string& Input::inputString() {
    return g_current ? g_current->typed_ : NoText();
}

bool Input::multiTouchEnabled() {
    return !g_current || g_current->multiTouch_;
}

void Input::SetMultiTouchEnabled(bool enabled) {
    if (g_current) g_current->multiTouch_ = enabled;
}

void Input::SetPointerOverUI(std::function<bool()> test) {
    if (g_current) g_current->pointerOverUI_ = std::move(test);
}

// The hook is tested before the call because calling an empty std::function throws.
bool Input::IsPointerOverUI() {
    return g_current && g_current->pointerOverUI_ && g_current->pointerOverUI_();
}

// ---------------------------------------------------------------------------
// Feeding

void Input::Push(InputEvent event) {
    if (!g_current) {
        Log::Error("input event dropped: there is no input to receive it");
        return;
    }
    g_current->queue_.push_back(std::move(event));
}

void Input::InjectPointerDown(Vector2 screen, int button) {
    Push(InputEvent::PointerDown(screen, button));
}
void Input::InjectPointerUp(Vector2 screen, int button) {
    Push(InputEvent::PointerUp(screen, button));
}
void Input::InjectPointerMove(Vector2 screen) {
    Push(InputEvent::PointerMove(screen));
}
void Input::InjectKeyDown(Key key) {
    Push(InputEvent::KeyDown(key));
}
void Input::InjectKeyUp(Key key) {
    Push(InputEvent::KeyUp(key));
}
void Input::InjectText(std::string utf8) {
    Push(InputEvent::Typed(std::move(utf8)));
}

void Input::Script(std::vector<ScriptedInput> events) {
    if (!g_current) {
        Log::Error("input script dropped: there is no input to receive it");
        return;
    }
    auto& script = g_current->script_;
    script.insert(script.end(), std::make_move_iterator(events.begin()),
                  std::make_move_iterator(events.end()));
    // BeginFrame relies on ascending times. The sort is stable so that events with equal times
    // keep the order they were given in: if a press and release both at 100 swapped places, the
    // release would be ignored and the button would stay held.
    std::stable_sort(script.begin(), script.end(),
                     [](const ScriptedInput& a, const ScriptedInput& b) { return a.at < b.at; });
}

// ---------------------------------------------------------------------------
// The frame phase

void Input::BeginFrame(Ticks now) {
    // Only the edges are cleared; held lasts until a release event arrives.
    for (Button& b : buttons_) b.down = b.up = false;
    for (Button& k : keys_) k.down = k.up = false;
    typed_.clear();

    // Script events first: they stand for what happened before the frame,
    // like the window's queue, and keep their own order.
    const auto due = std::find_if(script_.begin(), script_.end(),
                                  [now](const ScriptedInput& s) { return s.at > now; });
    // The due events are moved out before the erase, which invalidates the iterator that marks
    // their end.
    std::vector<ScriptedInput> ready(std::make_move_iterator(script_.begin()),
                                     std::make_move_iterator(due));
    script_.erase(script_.begin(), due);
    for (const ScriptedInput& s : ready) Apply(s.event);

    std::vector<InputEvent> queued = std::move(queue_);
    queue_.clear();
    for (const InputEvent& e : queued) Apply(e);
}

void Input::Apply(const InputEvent& event) {
    switch (event.type) {
        case InputEvent::Type::PointerDown:
        case InputEvent::Type::PointerUp:
        case InputEvent::Type::PointerMove:
            ApplyPointer(event);
            break;
        case InputEvent::Type::KeyDown:
        case InputEvent::Type::KeyUp:
            ApplyKey(event);
            break;
        case InputEvent::Type::Text:
            typed_ += event.text;
            break;
        case InputEvent::Type::TouchDown:
            // A repeated touch-down for the same finger is not added twice, so touchCount counts
            // fingers, not events.
            if (std::find(fingers_.begin(), fingers_.end(), event.finger) == fingers_.end()) {
                fingers_.push_back(event.finger);
            }
            break;
        case InputEvent::Type::TouchUp:
            std::erase(fingers_, event.finger);
            break;
    }
}

void Input::ApplyPointer(const InputEvent& event) {
    // Set before the button checks, so a press or release moves the pointer to where it happened,
    // even when its button is not one that is tracked.
    pointer_ = event.position;
    if (event.type == InputEvent::Type::PointerMove) return;
    if (!ValidButton(event.button)) return;
    Button& b = buttons_[static_cast<std::size_t>(event.button)];
    // Only a change of state makes an edge: a second press while held, or a release with no press,
    // does nothing. A held button released and pressed again between two frames ends up held with
    // both edges set.
    if (event.type == InputEvent::Type::PointerDown && !b.held) {
        b.held = b.down = true;
    } else if (event.type == InputEvent::Type::PointerUp && b.held) {
        b.held = false;
        b.up = true;
    }
}

void Input::ApplyKey(const InputEvent& event) {
    if (!ValidKey(event.key)) return;
    Button& k = keys_[KeyIndex(event.key)];
    // The same rule as for buttons, so repeated key-down events do not make new presses.
    if (event.type == InputEvent::Type::KeyDown && !k.held) {
        k.held = k.down = true;
    } else if (event.type == InputEvent::Type::KeyUp && k.held) {
        k.held = false;
        k.up = true;
    }
}

}  // namespace crumble
