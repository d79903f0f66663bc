#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>

#include "platform/core/Ticks.h"

namespace crumble {

class Scheduler;
struct RoutineState;

// --- what a routine can wait for -------------------------------------------

// Waits this many seconds of game time. A plain value, so any number of
// routines may share one (see Yielders in the game's services).
struct WaitForSeconds {
    double seconds = 0;
};
// Waits seconds of real time, which the time scale does not stretch.
struct WaitForSecondsRealtime {
    double seconds = 0;
};
// Resumes in the routine phase of the next frame.
struct WaitNextFrame {};
// Resumes after this frame's tweens, before destroys and drawing.
struct WaitEndOfFrame {};
// Resumes in the first frame after this one whose routine phase finds it true.
struct WaitUntil {
    std::function<bool()> condition;
};

inline WaitForSeconds Wait(double seconds) {
    return {seconds};
}

class Routine;

// A started routine, as StartRoutine returns it. Weak: it reads as finished once
// the routine has ended or was stopped. A routine may co_await one.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> state) : state_(std::move(state)) {}

    bool running() const;
    explicit operator bool() const { return running(); }
    const std::weak_ptr<RoutineState>& state() const { return state_; }

private:
    std::weak_ptr<RoutineState> state_;
};

// A timed sequence written as a C++20 coroutine:
//
//   Routine Board::DestroyMatches() {
//       co_await Wait(0.02);
//       ...
//   }
//
// A Routine does nothing until a Behaviour starts it; StartRoutine runs it at
// once up to its first wait. Awaiting a Routine inside another starts it with
// the same owner and resumes the outer one the moment the inner one ends.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        RoutineState* state = nullptr;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        struct Suspend {
            bool ready = false;
            bool await_ready() const noexcept { return ready; }
            void await_suspend(std::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };
        struct Nested {
            RoutineState* parent;
            Routine* child;
            bool await_ready() const noexcept { return false; }
            bool await_suspend(std::coroutine_handle<>);
            void await_resume() const noexcept {}
        };

        Suspend await_transform(WaitForSeconds wait);
        Suspend await_transform(WaitForSecondsRealtime wait);
        Suspend await_transform(WaitNextFrame wait);
        Suspend await_transform(WaitEndOfFrame wait);
        Suspend await_transform(WaitUntil wait);
        Suspend await_transform(const RoutineHandle& other);
        Nested await_transform(Routine&& child) { return {state, &child}; }
    };

    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    // Hands the coroutine over to the scheduler.
    Handle Release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

}  // namespace crumble
