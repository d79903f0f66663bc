#pragma once

#include <concepts>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>
#include <vector>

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

inline WaitForSeconds Wait(double seconds) {
    return {seconds};
}

// Resumes in the first frame after this one whose routine phase finds the
// condition true. Made by WaitUntil below; the condition reads the routine's
// own variables through the references it holds, so nothing that owns memory
// is built inside the co_await (GCC 12 destroys such temporaries twice).
template <class Condition, class... Args>
struct UntilWait {
    Condition condition;
    std::tuple<Args*...> args;

    bool operator()() const {
        return std::apply([this](Args*... a) { return condition(*a...); }, args);
    }
};

// The condition may capture only references and plain values (a captureless
// lambda, or [&flag]); what it needs by value is passed after it, as variables
// of the routine, and reaches it as arguments:
//
//   co_await WaitUntil([](const Ref<Piece>& p) { return !p; }, piece);
//
// Temporaries are refused: they would be gone before the condition runs.
template <class Condition, class... Args>
requires std::is_trivially_destructible_v<Condition> &&
    std::is_trivially_copy_constructible_v<Condition> && std::invocable<const Condition&, Args&...>
        UntilWait<Condition, Args...> WaitUntil(Condition condition, Args&... args) {
    return {condition, std::tuple<Args*...>(&args...)};
}

// A moment another part of the engine announces (a tween ending). Routines
// that await it resume at once when it fires, in whatever phase fires it; one
// that awaits it after it fired goes on without stopping.
class RoutineSignal {
public:
    void Fire();
    bool fired() const { return fired_; }
    void AddWaiter(std::weak_ptr<RoutineState> waiter) { waiters_.push_back(std::move(waiter)); }

private:
    std::vector<std::weak_ptr<RoutineState>> waiters_;
    bool fired_ = false;
};

// Anything with a `SignalOf(x)` found next to its type can be awaited.
template <class T>
concept Signalling = requires(const T& awaited) {
    { SignalOf(awaited) } -> std::same_as<std::shared_ptr<RoutineSignal>>;
};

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
// the same owner and resumes the outer one the moment the inner one ends; an
// exception that ends the inner one comes out of the co_await in the outer,
// and stopping the outer one stops the inner one too.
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
            // Hands on the inner routine's failure.
            void await_resume() const;
        };

        Suspend await_transform(WaitForSeconds wait);
        Suspend await_transform(WaitForSecondsRealtime wait);
        Suspend await_transform(WaitNextFrame wait);
        Suspend await_transform(WaitEndOfFrame wait);
        template <class Condition, class... Args>
        Suspend await_transform(const UntilWait<Condition, Args...>& wait) {
            return AwaitCondition(std::function<bool()>(wait));
        }
        Suspend await_transform(const RoutineHandle& other);
        Suspend await_transform(const std::shared_ptr<RoutineSignal>& signal);
        template <Signalling T>
        Suspend await_transform(const T& awaited) {
            return await_transform(SignalOf(awaited));
        }
        Nested await_transform(Routine&& child) { return {state, &child}; }

    private:
        Suspend AwaitCondition(std::function<bool()> condition);
    };

    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    // Empty once moved from or handed over.
    bool valid() const { return static_cast<bool>(handle_); }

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

// A callable that makes a routine, such as a lambda coroutine. StartRoutine
// keeps it alive as long as the routine runs, so its captures stay valid.
template <class F>
concept RoutineMaker = std::invocable<F&> && std::same_as<std::invoke_result_t<F&>, Routine> &&
    !std::same_as<F, Routine>;

}  // namespace crumble
