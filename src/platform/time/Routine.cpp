/*
 * Turns each co_await in a routine into a wait noted in its RoutineState, which the scheduler
 * reads to decide when to resume the frame. An await_transform overload either answers ready, so
 * the routine goes on, or passes a RoutineWait to SetWait and lets it suspend. Waits on a routine
 * or signal also leave a weak pointer to the waiter there, since they end by notification. A
 * nested routine runs at once and suspends its parent only if it has not finished.
 */
#include "platform/time/Routine.h"

#include <utility>

#include "platform/core/Log.h"
#include "platform/time/Clock.h"
#include "platform/time/Scheduler.h"

namespace crumble {

bool RoutineHandle::running() const {
    const auto state = state_.lock();
    return state && !state->finished && !state->stopped;
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

void RoutineSignal::Fire() {
    if (fired_) return;
    // Set before anyone wakes, so a woken routine that awaits this signal again goes straight on.
    // After the list is moved out the loop touches no member.
    fired_ = true;
    const auto waiters = std::move(waiters_);
    for (const auto& weak : waiters) {
        if (const auto waiter = weak.lock()) waiter->scheduler->Wake(waiter);
    }
}

using Promise = Routine::promise_type;
using Kind = RoutineWait::Kind;

namespace {
Promise::Suspend SuspendWith(RoutineState* state, RoutineWait wait) {
    state->scheduler->SetWait(*state, std::move(wait));
    return {};
}
}  // namespace

Promise::Suspend Promise::await_transform(WaitForSeconds wait) {
    return SuspendWith(state, {Kind::Seconds, 0, SecondsToTicks(wait.seconds), 0, false, {}});
}

Promise::Suspend Promise::await_transform(WaitForSecondsRealtime wait) {
    return SuspendWith(state, {Kind::Realtime, 0, SecondsToTicks(wait.seconds), 0, false, {}});
}

Promise::Suspend Promise::await_transform(WaitNextFrame) {
    return SuspendWith(state, {Kind::NextFrame, 0, 0, 0, false, {}});
}

Promise::Suspend Promise::await_transform(WaitEndOfFrame) {
    return SuspendWith(state, {Kind::EndOfFrame, 0, 0, 0, false, {}});
}

Promise::Suspend Promise::AwaitCondition(std::function<bool()> condition) {
    return SuspendWith(state, {Kind::Until, 0, 0, 0, false, std::move(condition)});
}

Promise::Suspend Promise::await_transform(const RoutineHandle& other) {
    const auto target = other.state().lock();
    if (!target || target->finished) return {true};
    target->waiters.push_back(state->self);
    return SuspendWith(state, {Kind::Routine, 0, 0, 0, false, {}});
}

Promise::Suspend Promise::await_transform(const std::shared_ptr<RoutineSignal>& signal) {
    if (!signal || signal->fired()) return {true};
    signal->AddWaiter(state->self);
    return SuspendWith(state, {Kind::Signal, 0, 0, 0, false, {}});
}

bool Promise::Nested::await_suspend(std::coroutine_handle<>) {
    Scheduler& scheduler = *parent->scheduler;
    if (!child->valid()) {
        Log::Error("routine on '", parent->owner ? parent->owner->name() : "?",
                   "' awaited a routine that was already started or moved from");
        return false;
    }
    const auto started = scheduler.Launch(parent->owner, child->Release(), parent->pausable);
    // Linked before the first run: a failure there finds its parent through these pointers, and
    // ending the parent reaches the child.
    started->parent = parent->self;
    parent->child = started;
    scheduler.Resume(started);
    if (started->finished) return false;  // ran to the end at once: carry on
    // Added after the first run, so a child that ends at once has no waiter to notify.
    started->waiters.push_back(parent->self);
    scheduler.SetWait(*parent, {Kind::Routine, 0, 0, 0, false, {}});
    return true;
}

void Promise::Nested::await_resume() const {
    parent->child.reset();
    // Cleared as it is thrown, so a parent that catches it does not meet it again at its next
    // nested await.
    if (parent->childError) std::rethrow_exception(std::exchange(parent->childError, nullptr));
}

}  // namespace crumble
