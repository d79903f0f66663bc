#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/time/Routine.h"

namespace crumble {

class Clock;

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { None, Seconds, Realtime, NextFrame, EndOfFrame, Until, Routine, Signal };
    Kind kind = Kind::None;
    Ticks start = 0;  // clock reading when the wait began
    Ticks duration = 0;
    std::int64_t frame = 0;        // frame in which the wait began
    bool setAtEndOfFrame = false;  // began during the end-of-frame phase
    std::function<bool()> until;
};

struct RoutineState {
    Scheduler* scheduler = nullptr;
    Routine::Handle handle;
    std::weak_ptr<RoutineState> self;
    Ref<Component> owner;
    const Component* ownerKey = nullptr;  // the owner index's key
    std::size_t ownerSlot = 0;            // place in the owner's list
    RoutineWait wait;
    std::vector<std::weak_ptr<RoutineState>> waiters;  // routines awaiting this one
    std::weak_ptr<RoutineState> parent;                // the routine awaiting this one nested
    std::weak_ptr<RoutineState> child;                 // the nested routine this one awaits
    std::exception_ptr childError;                     // how the nested one failed
    std::shared_ptr<void> maker;  // the callable that made it, alive while it runs
    bool pausable = false;        // holds still while its owner's object is inactive
    bool running = false;
    bool finished = false;
    bool stopped = false;
};

// Runs the routines and the calls by name of every Behaviour. Both belong to an
// owner component and die with it: nothing here ever runs for a destroyed owner.
// Each app has its own; what an owner has here is indexed by owner, so ending
// everything of one owner costs only what it owns.
class Scheduler {
public:
    explicit Scheduler(const Clock& clock);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // The scheduler of the app running on this thread.
    static Scheduler& Current();
    static Scheduler* TryCurrent();

    // --- frame phases ---
    void RunCalls();
    void RunRoutines();
    void RunEndOfFrame();

    // --- routines ---
    RoutineHandle Start(Component& owner, Routine routine, bool pausable = false);
    // Keeps `maker` (the callable whose call made `routine`) as long as it runs.
    RoutineHandle Start(Component& owner, Routine routine, std::shared_ptr<void> maker,
                        bool pausable);
    void Stop(const RoutineHandle& handle);
    void StopAll(const Component& owner);
    std::size_t runningRoutineCount() const;

    // --- calls by name ---
    void Schedule(Component& owner, const std::string& name, std::function<void()> call,
                  double delaySeconds, double intervalSeconds, bool repeating,
                  bool pausable = false);
    void Cancel(const Component& owner, const std::string& name);
    void CancelAll(const Component& owner);
    bool IsScheduled(const Component& owner, const std::string& name) const;
    bool IsScheduledAny(const Component& owner) const;

    // Routines and calls of this owner hold still while its object is inactive.
    void SetPausable(const Component& owner, bool on);
    // Ends the owner's routines, frames included, and cancels its calls, while
    // the owner still exists.
    void ReleaseOwner(const Component& owner);
    // Ends every routine and call, frames included: the app is closing.
    void Shutdown();

    // Used by the routine promise while a routine suspends.
    void SetWait(RoutineState& state, RoutineWait wait);
    // A signal the routine awaited fired.
    void Wake(const std::shared_ptr<RoutineState>& state);
    const Clock& clock() const { return clock_; }

private:
    friend struct Routine::promise_type::Nested;

    struct Call {
        Ref<Component> owner;
        const Component* ownerKey;  // identity for Cancel, valid while owner lives
        std::size_t ownerSlot;
        std::string name;
        std::function<void()> call;
        Ticks due;
        Ticks interval;
        bool repeating;
        bool pausable;
        bool cancelled = false;
        std::uint64_t order;
    };
    template <class Entry>
    using OwnerIndex = std::unordered_map<const Component*, std::vector<std::shared_ptr<Entry>>>;

    std::shared_ptr<RoutineState> Launch(const Ref<Component>& owner, Routine::Handle handle,
                                         bool pausable);
    void Resume(const std::shared_ptr<RoutineState>& state);
    void ReportFailure(RoutineState& state);
    // Ends a routine however it got there: done, failed, stopped or orphaned.
    // Its nested routine ends first; its frame is freed and whatever waited on
    // it goes on at once.
    void End(RoutineState& state);
    // Ends these together; with an owner, only those it still owns.
    void EndOwned(std::vector<std::shared_ptr<RoutineState>> owned, const Component* owner);
    bool IsDue(const RoutineState& state) const;
    bool Paused(const RoutineState& state) const;
    void HoldStill(RoutineState& state);
    void CancelEntry(Call& call);
    void Prune();

    template <class Entry>
    static void Index(OwnerIndex<Entry>& index, const std::shared_ptr<Entry>& entry);
    template <class Entry>
    static void Unindex(OwnerIndex<Entry>& index, Entry& entry);

    const Clock& clock_;
    std::vector<std::shared_ptr<RoutineState>> routines_;  // start order
    std::vector<std::shared_ptr<Call>> calls_;
    OwnerIndex<RoutineState> routinesByOwner_;
    OwnerIndex<Call> callsByOwner_;
    std::uint64_t nextCallOrder_ = 0;
    bool inEndOfFrame_ = false;
    bool closing_ = false;
    Scheduler* previous_ = nullptr;
};

}  // namespace crumble
