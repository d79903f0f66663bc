#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/core/Component.h"
#include "platform/time/Routine.h"

namespace crumble {

// A component with timed behaviour: routines and calls by name. Both belong to
// this component and die with it.
class Behaviour : public Component {
public:
    // --- routines ---
    // Runs the routine at once up to its first wait, in the caller's frame.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // --- calls by name ---
    // Names a method so Invoke can call it later. Bind in the constructor or
    // Awake; copies of the component keep their bindings.
    template <class Self>
    void BindCall(const std::string& name, void (Self::*method)()) {
        calls_[name] = [method](Behaviour& self) { (static_cast<Self&>(self).*method)(); };
    }
    // Calls fire on inactive objects too; one named but never bound is an error in the log.
    void Invoke(const std::string& name, double delaySeconds);
    void InvokeRepeating(const std::string& name, double firstSeconds, double intervalSeconds);
    void CancelInvoke(const std::string& name);
    void CancelInvoke();
    bool IsInvoking(const std::string& name) const;
    bool IsInvoking() const;

private:
    void Schedule(const std::string& name, double delay, double interval, bool repeating);

    std::map<std::string, std::function<void(Behaviour&)>> calls_;
};

}  // namespace crumble
