#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/time/Routine.h"

namespace crumble {

class Clock;

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { None, Seconds, Realtime, NextFrame, EndOfFrame, Until, Routine };
    Kind kind = Kind::None;
    Ticks start = 0;  // clock reading when the wait began
    Ticks duration = 0;
    std::int64_t frame = 0;        // frame in which the wait began
    bool setAtEndOfFrame = false;  // began during the end-of-frame phase
    std::function<bool()> until;
};

struct RoutineState {
    Routine::Handle handle;
    std::weak_ptr<RoutineState> self;
    Ref<Component> owner;
    RoutineWait wait;
    std::vector<std::weak_ptr<RoutineState>> waiters;  // routines awaiting this one
    bool running = false;
    bool finished = false;
    bool stopped = false;
};

// Runs the routines and the calls by name of every Behaviour. Both belong to an
// owner component and die with it: nothing here ever runs for a destroyed owner.
class Scheduler {
public:
    explicit Scheduler(const Clock& clock);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    static Scheduler& Current();

    // --- frame phases ---
    void RunCalls();
    void RunRoutines();
    void RunEndOfFrame();

    // --- routines ---
    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(const RoutineHandle& handle);
    void StopAll(const Component& owner);
    std::size_t runningRoutineCount() const;

    // --- calls by name ---
    void Schedule(Component& owner, const std::string& name, std::function<void()> call,
                  double delaySeconds, double intervalSeconds, bool repeating);
    void Cancel(const Component& owner, const std::string& name);
    void CancelAll(const Component& owner);
    bool IsScheduled(const Component& owner, const std::string& name) const;
    bool IsScheduledAny(const Component& owner) const;

    // Used by the routine promise while a routine suspends.
    void SetWait(RoutineState& state, RoutineWait wait);
    const Clock& clock() const { return clock_; }

private:
    friend struct Routine::promise_type::Nested;

    struct Call {
        Ref<Component> owner;
        const Component* ownerKey;  // identity for Cancel, valid while owner lives
        std::string name;
        std::function<void()> call;
        Ticks due;
        Ticks interval;
        bool repeating;
        bool cancelled = false;
        std::uint64_t order;
    };

    std::shared_ptr<RoutineState> Launch(const Ref<Component>& owner, Routine::Handle handle);
    void Resume(const std::shared_ptr<RoutineState>& state);
    // Ends a routine however it got there: done, failed, stopped or orphaned.
    // Its frame is freed and whatever waited on it goes on at once.
    void End(RoutineState& state);
    bool IsDue(const RoutineState& state) const;
    void Prune();

    const Clock& clock_;
    std::vector<std::shared_ptr<RoutineState>> routines_;  // start order
    std::vector<Call> calls_;
    std::uint64_t nextCallOrder_ = 0;
    bool inEndOfFrame_ = false;
    int resumeDepth_ = 0;
    Scheduler* previous_ = nullptr;
};

}  // namespace crumble
