#include "platform/time/Routine.h"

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

using Promise = Routine::promise_type;
using Kind = RoutineWait::Kind;

namespace {
Promise::Suspend SuspendWith(RoutineState* state, RoutineWait wait) {
    Scheduler::Current().SetWait(*state, std::move(wait));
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

Promise::Suspend Promise::await_transform(WaitUntil wait) {
    return SuspendWith(state, {Kind::Until, 0, 0, 0, false, std::move(wait.condition)});
}

Promise::Suspend Promise::await_transform(const RoutineHandle& other) {
    const auto target = other.state().lock();
    if (!target || target->finished) return {true};
    target->waiters.push_back(state->self);
    return SuspendWith(state, {Kind::Routine, 0, 0, 0, false, {}});
}

bool Promise::Nested::await_suspend(std::coroutine_handle<>) {
    Scheduler& scheduler = Scheduler::Current();
    const auto started = scheduler.Launch(parent->owner, child->Release());
    scheduler.Resume(started);
    if (started->finished) return false;  // ran to the end at once: carry on
    started->waiters.push_back(parent->self);
    scheduler.SetWait(*parent, {Kind::Routine, 0, 0, 0, false, {}});
    return true;
}

}  // namespace crumble
