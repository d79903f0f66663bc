#include "platform/time/Scheduler.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/time/Clock.h"

namespace crumble {
namespace {
Scheduler* g_current = nullptr;
using Kind = RoutineWait::Kind;
}  // namespace

Scheduler::Scheduler(const Clock& clock) : clock_(clock), previous_(g_current) {
    g_current = this;
}

Scheduler::~Scheduler() {
    for (const auto& state : routines_) {
        if (state->handle) state->handle.destroy();
    }
    g_current = previous_;
}

Scheduler& Scheduler::Current() {
    return *g_current;
}

// ---------------------------------------------------------------------------
// Routines

RoutineHandle Scheduler::Start(Component& owner, Routine routine) {
    const auto state = Launch(Ref<Component>(&owner), routine.Release());
    Resume(state);
    return RoutineHandle(state);
}

std::shared_ptr<RoutineState> Scheduler::Launch(const Ref<Component>& owner,
                                                Routine::Handle handle) {
    auto state = std::make_shared<RoutineState>();
    state->handle = handle;
    state->self = state;
    state->owner = owner;
    if (handle) handle.promise().state = state.get();
    routines_.push_back(state);
    return state;
}

void Scheduler::SetWait(RoutineState& state, RoutineWait wait) {
    wait.start = wait.kind == Kind::Realtime ? clock_.realTime() : clock_.time();
    wait.frame = clock_.frameCount();
    wait.setAtEndOfFrame = inEndOfFrame_;
    state.wait = std::move(wait);
}

void Scheduler::Resume(const std::shared_ptr<RoutineState>& state) {
    if (state->finished || state->running || !state->handle) return;
    if (!state->owner) {
        End(*state);
        return;
    }
    state->wait = {};
    state->running = true;
    state->handle.resume();
    state->running = false;

    auto& promise = state->handle.promise();
    if (promise.error) {
        try {
            std::rethrow_exception(promise.error);
        } catch (const std::exception& e) {
            Log::Error("routine on '", state->owner ? state->owner->name() : "?",
                       "' failed: ", e.what());
        } catch (...) {
            Log::Error("routine failed with an unknown exception");
        }
        promise.error = nullptr;
        End(*state);
    } else if (state->handle.done() || state->stopped) {
        End(*state);
    }
}

void Scheduler::End(RoutineState& state) {
    if (state.finished) return;
    if (state.running) {
        state.stopped = true;  // freed when its resume returns
        return;
    }
    state.finished = true;
    if (state.handle) {
        state.handle.destroy();
        state.handle = nullptr;
    }
    const auto waiters = std::move(state.waiters);
    for (const auto& weak : waiters) {
        const auto waiter = weak.lock();
        if (waiter && !waiter->finished && waiter->wait.kind == Kind::Routine) Resume(waiter);
    }
}

bool Scheduler::IsDue(const RoutineState& state) const {
    const RoutineWait& w = state.wait;
    const bool laterFrame = clock_.frameCount() > w.frame;
    switch (w.kind) {
        case Kind::Seconds:
            return laterFrame && clock_.time() - w.start >= w.duration;
        case Kind::Realtime:
            return laterFrame && clock_.realTime() - w.start >= w.duration;
        case Kind::NextFrame:
            return laterFrame;
        case Kind::Until: {
            if (!laterFrame) return false;
            try {
                return w.until && w.until();
            } catch (const std::exception& e) {
                Log::Error("routine wait condition failed: ", e.what());
                return true;
            }
        }
        case Kind::None:
            return true;
        case Kind::EndOfFrame:
        case Kind::Routine:
            return false;
    }
    return false;
}

void Scheduler::RunRoutines() {
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const auto state = routines_[i];
        if (!state->finished && !state->owner) {
            End(*state);
        } else if (!state->finished && !state->running && IsDue(*state)) {
            Resume(state);
        }
    }
    Prune();
}

void Scheduler::RunEndOfFrame() {
    inEndOfFrame_ = true;
    const std::size_t count = routines_.size();
    const std::int64_t frame = clock_.frameCount();
    for (std::size_t i = 0; i < count; ++i) {
        const auto state = routines_[i];
        const RoutineWait& w = state->wait;
        if (state->finished || w.kind != Kind::EndOfFrame) continue;
        if (w.setAtEndOfFrame && w.frame == frame) continue;  // that one is for the next frame
        Resume(state);
    }
    inEndOfFrame_ = false;
    Prune();
}

void Scheduler::Prune() {
    std::erase_if(routines_, [](const auto& state) { return state->finished; });
}

void Scheduler::Stop(const RoutineHandle& handle) {
    if (const auto state = handle.state().lock()) End(*state);
}

void Scheduler::StopAll(const Component& owner) {
    const auto snapshot = routines_;
    for (const auto& state : snapshot) {
        if (!state->finished && state->owner.get() == &owner) End(*state);
    }
}

std::size_t Scheduler::runningRoutineCount() const {
    return static_cast<std::size_t>(
        std::count_if(routines_.begin(), routines_.end(),
                      [](const auto& s) { return !s->finished && s->owner; }));
}

// ---------------------------------------------------------------------------
// Calls by name

void Scheduler::Schedule(Component& owner, const std::string& name, std::function<void()> call,
                         double delaySeconds, double intervalSeconds, bool repeating) {
    const Ticks due = clock_.time() + SecondsToTicks(std::max(0.0, delaySeconds));
    const Ticks interval = std::max<Ticks>(1, SecondsToTicks(intervalSeconds));
    calls_.push_back({Ref<Component>(&owner), &owner, name, std::move(call), due, interval,
                      repeating, false, nextCallOrder_++});
}

void Scheduler::RunCalls() {
    const Ticks now = clock_.time();
    std::vector<std::size_t> due;
    for (std::size_t i = 0; i < calls_.size(); ++i) {
        if (!calls_[i].cancelled && calls_[i].due <= now) due.push_back(i);
    }
    std::sort(due.begin(), due.end(), [this](std::size_t a, std::size_t b) {
        return calls_[a].due != calls_[b].due ? calls_[a].due < calls_[b].due
                                              : calls_[a].order < calls_[b].order;
    });
    for (const std::size_t index : due) {
        Call& entry = calls_[index];
        if (entry.cancelled) continue;
        if (!entry.owner) {
            entry.cancelled = true;
            continue;
        }
        // One firing per frame; a repeating call keeps its own beat.
        if (entry.repeating) {
            entry.due += entry.interval;
        } else {
            entry.cancelled = true;
        }
        const std::function<void()> call = entry.call;  // the entry may move while it runs
        Component* owner = entry.owner.get();
        World::Guard(*owner, entry.name, call);  // the guard keeps its own copy of the name
    }
    std::erase_if(calls_, [](const Call& c) { return c.cancelled || !c.owner; });
}

void Scheduler::Cancel(const Component& owner, const std::string& name) {
    for (Call& c : calls_) {
        if (c.ownerKey == &owner && c.owner && c.name == name) c.cancelled = true;
    }
}

void Scheduler::CancelAll(const Component& owner) {
    for (Call& c : calls_) {
        if (c.ownerKey == &owner && c.owner) c.cancelled = true;
    }
}

bool Scheduler::IsScheduled(const Component& owner, const std::string& name) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
        return !c.cancelled && c.owner && c.ownerKey == &owner && c.name == name;
    });
}

bool Scheduler::IsScheduledAny(const Component& owner) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
        return !c.cancelled && c.owner && c.ownerKey == &owner;
    });
}

}  // namespace crumble
