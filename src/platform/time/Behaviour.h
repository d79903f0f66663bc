#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/time/Routine.h"

namespace crumble {

class Scheduler;

// A component with timed behaviour: routines and calls by name. Both belong to
// this component and die with it, frames included, before it is freed.
class Behaviour : public Component {
public:
    // --- routines ---
    // Runs the routine at once up to its first wait, in the caller's frame.
    RoutineHandle StartRoutine(Routine routine);
    // A lambda coroutine: the lambda is kept as long as its routine runs, so
    // what it captures stays valid across waits. Pass the lambda, not its call:
    //   StartRoutine([this, n]() -> Routine { co_await Wait(n); ... });
    template <RoutineMaker Maker>
    RoutineHandle StartRoutine(Maker maker) {
        auto kept = std::make_shared<Maker>(std::move(maker));
        Routine routine = (*kept)();
        return StartKept(std::move(routine), std::move(kept));
    }
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // --- calls by name ---
    // Names a method so Invoke can call it later. Bind in the constructor or
    // Awake; copies of the component keep their bindings.
    template <class Self>
    void BindCall(const std::string& name, void (Self::*method)()) {
        calls_[name] = [method](Behaviour& self) { (static_cast<Self&>(self).*method)(); };
    }
    // Calls fire on inactive objects too (unless paused, below); one named but never
    // bound is an error in the log.
    void Invoke(const std::string& name, double delaySeconds);
    void InvokeRepeating(const std::string& name, double firstSeconds, double intervalSeconds);
    void CancelInvoke(const std::string& name);
    void CancelInvoke();
    bool IsInvoking(const std::string& name) const;
    bool IsInvoking() const;

    // --- pausing (an opt-in, for pooled objects) ---
    // With this on, this component's routines and calls hold still while its
    // object is inactive, and their time does not pass; off by default, when
    // they run on inactive objects too.
    void SetPausedWhileInactive(bool on);
    bool pausedWhileInactive() const { return pausedWhileInactive_; }

protected:
    // The scheduler of this component's app.
    Scheduler& scheduler() const;

private:
    Scheduler* FindScheduler() const;
    RoutineHandle StartKept(Routine routine, std::shared_ptr<void> maker);
    void Schedule(const std::string& name, double delay, double interval, bool repeating);
    void ReleaseOwned() override;

    std::map<std::string, std::function<void(Behaviour&)>> calls_;
    bool pausedWhileInactive_ = false;
};

}  // namespace crumble
