/*
 * Keeps suspended routines and delayed calls in two lists and, in each frame phase, resumes or
 * fires those whose clock condition holds. A routine goes from Launch through Resume, which runs
 * it to its next co_await, and back to waiting until End frees its frame. Ending or cancelling
 * only flags an entry and takes it out of the owner index; the main lists are swept at the end of
 * a phase, so code run by a phase may start, stop or cancel anything while the loop is under way.
 * The clock must already have begun the frame when the phases run.
 */
#include "platform/time/Scheduler.h"

#include <algorithm>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/time/Clock.h"

namespace crumble {
namespace {
// Schedulers nest per thread: each remembers the one before it and restores it on destruction, so
// they must be destroyed in reverse order on the thread that made them.
thread_local Scheduler* g_current = nullptr;
using Kind = RoutineWait::Kind;
}  // namespace

Scheduler::Scheduler(const Clock& clock) : clock_(clock), previous_(g_current) {
    g_current = this;
}

Scheduler::~Scheduler() {
    // Runs while this is still the current scheduler, so destructors in the freed frames that ask
    // for Current still find it.
    Shutdown();
    g_current = previous_;
}

Scheduler& Scheduler::Current() {
    // Needs a live scheduler on this thread; TryCurrent returns null when there is none.
    return *g_current;
}
Scheduler* Scheduler::TryCurrent() {
    return g_current;
}

// ---------------------------------------------------------------------------
// The owner index: every entry knows its place in its owner's list, so it
// joins and leaves in constant time.

template <class Entry>
void Scheduler::Index(OwnerIndex<Entry>& index, const std::shared_ptr<Entry>& entry) {
    auto& list = index[entry->ownerKey];
    entry->ownerSlot = list.size();
    list.push_back(entry);
}

template <class Entry>
void Scheduler::Unindex(OwnerIndex<Entry>& index, Entry& entry) {
    const auto found = index.find(entry.ownerKey);
    if (found == index.end()) return;
    auto& list = found->second;
    const std::size_t slot = entry.ownerSlot;
    // An entry that has already left, or whose slot now holds another, is left alone, so removing
    // twice does no harm.
    if (slot >= list.size() || list[slot].get() != &entry) return;
    // The last entry fills the gap. With four entries, removing slot 1 moves the one from slot 3
    // there, sets its ownerSlot to 1 and shortens the list to three. Order within an owner's list
    // is therefore not kept.
    if (slot + 1 != list.size()) {
        list[slot] = std::move(list.back());
        list[slot]->ownerSlot = slot;
    }
    list.pop_back();
    if (list.empty()) index.erase(found);
}

// ---------------------------------------------------------------------------
// Routines

RoutineHandle Scheduler::Start(Component& owner, Routine routine, bool pausable) {
    return Start(owner, std::move(routine), nullptr, pausable);
}

RoutineHandle Scheduler::Start(Component& owner, Routine routine, std::shared_ptr<void> maker,
                               bool pausable) {
    if (!routine.valid()) {
        Log::Error("StartRoutine on '", owner.name(),
                   "': the routine was already started or moved from; nothing runs");
        return {};
    }
    const auto state = Launch(Ref<Component>(&owner), routine.Release(), pausable);
    // Stored before the first step, because the coroutine may read the callable's captures from
    // its first line on.
    state->maker = std::move(maker);
    Resume(state);
    return RoutineHandle(state);
}

std::shared_ptr<RoutineState> Scheduler::Launch(const Ref<Component>& owner, Routine::Handle handle,
                                                bool pausable) {
    auto state = std::make_shared<RoutineState>();
    state->scheduler = this;
    state->handle = handle;
    state->self = state;
    state->owner = owner;
    state->ownerKey = owner.get();
    state->pausable = pausable;
    // The promise reads this pointer at every co_await, so it must be set before the first resume.
    handle.promise().state = state.get();
    routines_.push_back(state);
    Index(routinesByOwner_, state);
    return state;
}

void Scheduler::SetWait(RoutineState& state, RoutineWait wait) {
    wait.start = wait.kind == Kind::Realtime ? clock_.realTime() : clock_.time();
    // IsDue asks for a later frame than this one, so even a wait of zero seconds set in frame 10
    // resumes in frame 11 at the earliest.
    wait.frame = clock_.frameCount();
    wait.setAtEndOfFrame = inEndOfFrame_;
    state.wait = std::move(wait);
}

void Scheduler::Resume(const std::shared_ptr<RoutineState>& state) {
    // Resuming a coroutine that is already running is undefined, so a call that comes back to it
    // from inside its own step is dropped here.
    if (state->finished || state->running || !state->handle || closing_) return;
    if (!state->owner || state->stopped) {
        End(*state);
        return;
    }
    // Cleared first, since the step may record a new wait through SetWait, which must still be
    // there when resume returns.
    state->wait = {};
    state->running = true;
    state->handle.resume();
    state->running = false;

    // The error lives in the promise, inside the frame, so it has to be taken out before End
    // destroys that frame.
    if (state->handle.promise().error) {
        ReportFailure(*state);
        End(*state);
    } else if (state->handle.done() || state->stopped) {
        End(*state);
    }
}

// A nested routine's failure goes to the routine awaiting it, which meets it
// at its co_await; only the outermost one that lets it through is logged.
void Scheduler::ReportFailure(RoutineState& state) {
    auto& promise = state.handle.promise();
    const std::exception_ptr error = std::exchange(promise.error, nullptr);
    const auto parent = state.parent.lock();
    // Only a parent that still awaits this very routine takes the error. It is stored before End
    // resumes that parent, whose await_resume then throws it.
    if (parent && !parent->finished && parent->child.lock().get() == &state) {
        parent->childError = error;
        return;
    }
    const std::string owner = state.owner ? state.owner->name() : std::string("?");
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Log::Error("routine on '", owner, "' failed: ", e.what());
    } catch (...) {
        Log::Error("routine on '", owner, "' failed with an unknown exception");
    }
}

void Scheduler::End(RoutineState& state) {
    if (state.finished) return;
    // A frame cannot be destroyed while its own code is on the stack, as when a routine stops
    // itself. The mark makes Resume call End again once control is back.
    if (state.running) {
        state.stopped = true;  // freed when its resume returns
        return;
    }
    // Set before anything else is torn down, so an End reached again from the child or from a
    // destructor returns at once, and the child cannot resume this routine as its waiter.
    state.finished = true;
    if (const auto child = state.child.lock()) End(*child);
    if (state.handle) {
        state.handle.destroy();
        state.handle = nullptr;
    }
    // Let go after the frame, whose locals may still use the lambda's captures while they are
    // destroyed.
    state.maker.reset();
    Unindex(routinesByOwner_, state);
    // Moved to a local because the resumed waiters run arbitrary code here. One that has since
    // ended or waits for something else is passed over.
    const auto waiters = std::move(state.waiters);
    for (const auto& weak : waiters) {
        const auto waiter = weak.lock();
        if (waiter && !waiter->finished && waiter->wait.kind == Kind::Routine) Resume(waiter);
    }
}

void Scheduler::Wake(const std::shared_ptr<RoutineState>& state) {
    if (state->finished || state->wait.kind != Kind::Signal) return;
    if (Paused(*state)) {
        state->wait = {};  // goes on when its object is active again
        return;
    }
    Resume(state);
}

bool Scheduler::Paused(const RoutineState& state) const {
    return state.pausable && state.owner && !state.owner->gameObject().activeInHierarchy();
}

// A paused routine's time does not pass: its wait begins again, later by a frame.
void Scheduler::HoldStill(RoutineState& state) {
    RoutineWait& w = state.wait;
    // Moving the start along with the clock keeps the elapsed time fixed. A wait begun at 100 has
    // 30 ticks behind it at 130; after a held frame of 10 the clock reads 140 and the start 110,
    // still 30.
    w.start += w.kind == Kind::Realtime ? clock_.unscaledDelta() : clock_.delta();
    w.frame = clock_.frameCount();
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
            } catch (...) {
                Log::Error("routine wait condition failed with an unknown exception");
            }
            // A condition that throws counts as met, so the routine goes on instead of throwing
            // again every frame.
            return true;
        }
        case Kind::None:
            return true;
        // These are not polled here: RunEndOfFrame, End and Wake resume them.
        case Kind::EndOfFrame:
        case Kind::Routine:
        case Kind::Signal:
            return false;
    }
    return false;
}

void Scheduler::RunRoutines() {
    // The count is taken once, so routines started during this phase, which have already run to
    // their first wait, are not visited until the next. Starting one can also reallocate the list,
    // hence the index and the copied pointer.
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const auto state = routines_[i];
        if (state->finished || state->running) continue;
        if (!state->owner) {
            End(*state);
        } else if (Paused(*state)) {
            HoldStill(*state);
        } else if (IsDue(*state)) {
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
        if (state->finished || w.kind != Kind::EndOfFrame || Paused(*state)) continue;
        // A routine resumed early in this loop may wake one further down that then waits for the
        // end of frame again. Set in this phase of frame 8, that wait is skipped in 8 and met in
        // 9; set in the routine phase of frame 8, it is met in 8.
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
    const auto found = routinesByOwner_.find(&owner);
    if (found == routinesByOwner_.end()) return;
    // The list is passed by value, because each End removes its entry from the index and may erase
    // the list itself.
    EndOwned(found->second, &owner);
}

// Every one is marked first, so none of them resumes when another ends.
void Scheduler::EndOwned(std::vector<std::shared_ptr<RoutineState>> owned, const Component* owner) {
    std::erase_if(owned,
                  [&](const auto& s) { return s->finished || (owner && s->owner.get() != owner); });
    for (const auto& state : owned) state->stopped = true;
    // A routine that stops its own owner's routines is still running here, so it stays marked and
    // is freed when its step returns.
    for (const auto& state : owned) End(*state);
}

std::size_t Scheduler::runningRoutineCount() const {
    // Ended routines stay in the list until the next Prune, so they have to be left out of the
    // count.
    return static_cast<std::size_t>(
        std::count_if(routines_.begin(), routines_.end(),
                      [](const auto& s) { return !s->finished && s->owner; }));
}

void Scheduler::SetPausable(const Component& owner, bool on) {
    // Changes only what exists now; routines and calls added later take the flag passed to Start
    // or Schedule.
    if (const auto found = routinesByOwner_.find(&owner); found != routinesByOwner_.end()) {
        for (const auto& state : found->second) state->pausable = on;
    }
    if (const auto found = callsByOwner_.find(&owner); found != callsByOwner_.end()) {
        for (const auto& call : found->second) call->pausable = on;
    }
}

void Scheduler::ReleaseOwner(const Component& owner) {
    const auto found = routinesByOwner_.find(&owner);
    // With no owner to compare, everything filed under this address ends, whatever the entries'
    // own references read.
    if (found != routinesByOwner_.end()) EndOwned(found->second, nullptr);
    CancelAll(owner);
}

void Scheduler::Shutdown() {
    // Outer routines first: each ends its nested ones before its own frame goes.
    const auto all = routines_;
    // Set before the first End, which would otherwise resume the waiters of each routine it ends.
    // It stays set, so later starts run nothing, and a second Shutdown finds empty lists.
    closing_ = true;  // nothing resumes any more
    for (const auto& state : all) End(*state);
    routines_.clear();
    routinesByOwner_.clear();
    calls_.clear();
    callsByOwner_.clear();
}

// ---------------------------------------------------------------------------
// Calls by name

void Scheduler::Schedule(Component& owner, const std::string& name, std::function<void()> call,
                         double delaySeconds, double intervalSeconds, bool repeating,
                         bool pausable) {
    // A negative delay counts as zero, and an interval is at least one tick, so a repeating call's
    // due time moves forward with each firing.
    const Ticks due = clock_.time() + SecondsToTicks(std::max(0.0, delaySeconds));
    const Ticks interval = std::max<Ticks>(1, SecondsToTicks(intervalSeconds));
    auto entry =
        std::make_shared<Call>(Call{Ref<Component>(&owner), &owner, 0, name, std::move(call), due,
                                    interval, repeating, pausable, false, nextCallOrder_++});
    Index(callsByOwner_, entry);
    calls_.push_back(std::move(entry));
}

void Scheduler::CancelEntry(Call& call) {
    if (call.cancelled) return;
    // The entry stays in calls_ until RunCalls sweeps it, so cancelling from inside a firing call
    // does not disturb the loop.
    call.cancelled = true;
    Unindex(callsByOwner_, call);
}

void Scheduler::RunCalls() {
    const Ticks now = clock_.time();
    // Due calls are collected before any fires, so one scheduled by a firing call waits for a
    // later RunCalls even with no delay.
    std::vector<std::shared_ptr<Call>> due;
    for (const auto& call : calls_) {
        if (call->cancelled) continue;
        if (!call->owner) {
            CancelEntry(*call);
        } else if (call->pausable && !call->owner->gameObject().activeInHierarchy()) {
            call->due += clock_.delta();  // its time does not pass while paused
        } else if (call->due <= now) {
            due.push_back(call);
        }
    }
    // Earliest due first; calls due on the same tick fire in the order they were scheduled.
    std::sort(due.begin(), due.end(), [](const auto& a, const auto& b) {
        return a->due != b->due ? a->due < b->due : a->order < b->order;
    });
    for (const auto& entry : due) {
        // Checked again, because a call fired earlier in this pass may have cancelled this one or
        // destroyed its owner.
        if (entry->cancelled) continue;
        if (!entry->owner) {
            CancelEntry(*entry);
            continue;
        }
        // One firing per frame; a repeating call keeps its own beat.
        if (entry->repeating) {
            // Counted from the due time, not from now, so lateness does not add up. Due at 100
            // with interval 30, it fires in a frame at 110 and is next due at 130; a frame at 150
            // fires it once and leaves it due at 160.
            entry->due += entry->interval;
        } else {
            // Retired before it runs, so inside the call IsScheduled no longer counts it, and
            // scheduling the same name again adds a fresh entry.
            CancelEntry(*entry);
        }
        const std::function<void()> call = entry->call;  // the call may cancel its own entry
        Component* owner = entry->owner.get();
        World::Guard(*owner, entry->name, call);  // the guard keeps its own copy of the name
    }
    std::erase_if(calls_, [](const auto& c) { return c->cancelled; });
}

void Scheduler::Cancel(const Component& owner, const std::string& name) {
    const auto found = callsByOwner_.find(&owner);
    if (found == callsByOwner_.end()) return;
    // Copied because CancelEntry reorders the owner's list and erases it when it empties. Every
    // entry with this name is cancelled, not just the first.
    const auto owned = found->second;
    for (const auto& c : owned) {
        if (c->owner && c->name == name) CancelEntry(*c);
    }
}

void Scheduler::CancelAll(const Component& owner) {
    const auto found = callsByOwner_.find(&owner);
    if (found == callsByOwner_.end()) return;
    const auto owned = found->second;
    for (const auto& c : owned) CancelEntry(*c);
}

bool Scheduler::IsScheduled(const Component& owner, const std::string& name) const {
    const auto found = callsByOwner_.find(&owner);
    if (found == callsByOwner_.end()) return false;
    return std::any_of(found->second.begin(), found->second.end(),
                       [&](const auto& c) { return !c->cancelled && c->owner && c->name == name; });
}

bool Scheduler::IsScheduledAny(const Component& owner) const {
    const auto found = callsByOwner_.find(&owner);
    if (found == callsByOwner_.end()) return false;
    return std::any_of(found->second.begin(), found->second.end(),
                       [](const auto& c) { return !c->cancelled && c->owner; });
}

}  // namespace crumble
