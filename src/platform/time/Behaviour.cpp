/*
 * Hands a component's routines and named, delayed calls to a scheduler, with the component itself
 * as their owner, so that they can be stopped, cancelled or released together. The world's own
 * scheduler comes first, then the current one. Named calls are looked up in calls_ before they are
 * scheduled.
 */
#include "platform/time/Behaviour.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/time/Scheduler.h"

namespace crumble {

Scheduler* Behaviour::FindScheduler() const {
    Scheduler* own = gameObject().world().scheduler();
    return own ? own : Scheduler::TryCurrent();
}

// Callers need a scheduler to exist. SetPausedWhileInactive and ReleaseOwned go through
// FindScheduler instead and can run without one.
Scheduler& Behaviour::scheduler() const {
    return *FindScheduler();
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    return scheduler().Start(*this, std::move(routine), pausedWhileInactive_);
}

RoutineHandle Behaviour::StartKept(Routine routine, std::shared_ptr<void> maker) {
    return scheduler().Start(*this, std::move(routine), std::move(maker), pausedWhileInactive_);
}

void Behaviour::StopRoutine(const RoutineHandle& handle) {
    scheduler().Stop(handle);
}

void Behaviour::StopAllRoutines() {
    scheduler().StopAll(*this);
}

void Behaviour::SetPausedWhileInactive(bool on) {
    // Kept even without a scheduler, since routines and calls started later pass this flag along.
    pausedWhileInactive_ = on;
    if (Scheduler* own = FindScheduler()) own->SetPausable(*this, on);
}

// A world without an app (some tests) has no scheduler, and so nothing to end.
void Behaviour::ReleaseOwned() {
    if (Scheduler* own = FindScheduler()) own->ReleaseOwner(*this);
}

void Behaviour::Schedule(const std::string& name, double delay, double interval, bool repeating) {
    const auto bound = calls_.find(name);
    // An unknown name is logged and schedules nothing.
    if (bound == calls_.end()) {
        Log::Error("Invoke: '", name, "' is not a call of the component on '", this->name(), "'");
        return;
    }
    // The function is copied, so later changes to calls_ don't reach a call already scheduled. The
    // reference is tested when the call runs, not when it is made.
    auto call = [self = Ref<Behaviour>(this), fn = bound->second] {
        if (self) fn(*self);
    };
    scheduler().Schedule(*this, name, std::move(call), delay, interval, repeating,
                         pausedWhileInactive_);
}

void Behaviour::Invoke(const std::string& name, double delaySeconds) {
    Schedule(name, delaySeconds, 0, false);
}

void Behaviour::InvokeRepeating(const std::string& name, double firstSeconds,
                                double intervalSeconds) {
    Schedule(name, firstSeconds, intervalSeconds, true);
}

void Behaviour::CancelInvoke(const std::string& name) {
    scheduler().Cancel(*this, name);
}
void Behaviour::CancelInvoke() {
    scheduler().CancelAll(*this);
}

bool Behaviour::IsInvoking(const std::string& name) const {
    return scheduler().IsScheduled(*this, name);
}

bool Behaviour::IsInvoking() const {
    return scheduler().IsScheduledAny(*this);
}

}  // namespace crumble
