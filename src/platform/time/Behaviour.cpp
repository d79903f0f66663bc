#include "platform/time/Behaviour.h"

#include "platform/core/Log.h"
#include "platform/time/Scheduler.h"

namespace crumble {

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    return Scheduler::Current().Start(*this, std::move(routine));
}

void Behaviour::StopRoutine(const RoutineHandle& handle) {
    Scheduler::Current().Stop(handle);
}

void Behaviour::StopAllRoutines() {
    Scheduler::Current().StopAll(*this);
}

void Behaviour::Schedule(const std::string& name, double delay, double interval, bool repeating) {
    const auto bound = calls_.find(name);
    if (bound == calls_.end()) {
        Log::Error("Invoke: '", name, "' is not a call of the component on '", this->name(), "'");
        return;
    }
    auto call = [self = Ref<Behaviour>(this), fn = bound->second] {
        if (self) fn(*self);
    };
    Scheduler::Current().Schedule(*this, name, std::move(call), delay, interval, repeating);
}

void Behaviour::Invoke(const std::string& name, double delaySeconds) {
    Schedule(name, delaySeconds, 0, false);
}

void Behaviour::InvokeRepeating(const std::string& name, double firstSeconds,
                                double intervalSeconds) {
    Schedule(name, firstSeconds, intervalSeconds, true);
}

void Behaviour::CancelInvoke(const std::string& name) {
    Scheduler::Current().Cancel(*this, name);
}
void Behaviour::CancelInvoke() {
    Scheduler::Current().CancelAll(*this);
}

bool Behaviour::IsInvoking(const std::string& name) const {
    return Scheduler::Current().IsScheduled(*this, name);
}

bool Behaviour::IsInvoking() const {
    return Scheduler::Current().IsScheduledAny(*this);
}

}  // namespace crumble
