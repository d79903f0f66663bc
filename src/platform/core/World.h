#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Ticks.h"

namespace crumble {

class Component;
class GameObject;
class Transform;
class Scheduler;
class TweenManager;

// Owns every object of the running game and runs their lifecycle. There is one
// world at a time; it is the current one from construction to destruction.
// The app calls the phases below from its frame, which fixes their order.
//
// Hooks may create, destroy and re-parent objects, and the world is whole
// after every hook. The rules that keep it so:
// - An object destroyed while the engine is inside a walk or a hook is ended
//   at once (hooks run, handles read empty, it leaves every list), but its
//   memory is kept until the outermost walk or hook returns, so the walk and
//   the hook's own error report never read freed memory.
// - A component added to an object that is being destroyed is never woken
//   and goes with the object (logged as an error).
// - An object that is being destroyed keeps its parent, and nothing can be
//   put under it: such a SetParent (or a Create under it) is refused with a
//   logged error, and the object stays where it was (a new one at the root).
// - While the world shuts down, nothing new is woken, so hooks that create
//   objects cannot keep the shutdown going.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static World* TryCurrent();

    // --- frame phases ---
    // Start of every component waiting for it, then Update of every enabled one,
    // both in creation order. Components created during the phase wait a frame.
    void RunUpdates();
    // Destroys what was asked for this frame and what is due by `now`.
    void RunDeferredDestroys();
    // A scene load asked for this frame takes effect here.
    void ApplySceneLoad() { scenes_.ApplyPendingLoad(*this); }

    // The frame's time, pushed by the clock so delayed destroys know when they are due.
    Ticks now() const { return now_; }
    void SetNow(Ticks now) { now_ = now; }

    SceneManager& scenes() { return scenes_; }

    // The app's timed services its components use (the world only carries them).
    Scheduler* scheduler() const { return scheduler_; }
    TweenManager* tweens() const { return tweens_; }
    void SetServices(Scheduler* scheduler, TweenManager* tweens) {
        scheduler_ = scheduler;
        tweens_ = tweens;
    }

    // --- objects ---
    const std::vector<Component*>& componentsInOrder() const { return components_; }
    const std::vector<Transform*>& roots() const { return roots_; }
    std::size_t objectCount() const;
    // Destroys, now, every object whose root is not persistent.
    void DestroyAllButPersistent();
    void DestroyAll();

    // The live components that are a T, in creation order; entries may be
    // null or destroyed until the end of the frame's destroy phase. The list
    // is made at the first ask and kept up to date from then on.
    template <class T>
    const std::vector<Component*>& ComponentsOfType();

    // Keeps the memory of what is destroyed while it lives (see above).
    class Hold {
    public:
        explicit Hold(World* world);
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        World* world_;
    };

    // The hook runner: every engine call into game code goes through here so
    // an exception is logged with where it came from and goes no further.
    // The target may destroy itself in the call: its memory is held until
    // the report is written.
    template <class Call>
    static void Guard(const Component& target, const char* hook, Call&& call) {
        const Hold hold(WorldOf(target));
        Catching(target, hook, std::forward<Call>(call));
    }
    // For a hook name that does not outlive the call (a name kept in a list
    // the call may change): the guard keeps its own copy.
    template <class Call>
    static void Guard(const Component& target, std::string hook, Call&& call) {
        Guard(target, hook.c_str(), std::forward<Call>(call));
    }
    static void ReportHookError(const Component& target, const char* hook, const char* what);

private:
    // Guard without the hold, for a caller that holds the world already (the
    // hold is what keeps a component that destroys itself in its hook).
    template <class Call>
    static void Catching(const Component& target, const char* hook, Call&& call) {
        try {
            call();
        } catch (const std::exception& e) {
            ReportHookError(target, hook, e.what());
        } catch (...) {
            ReportHookError(target, hook, "unknown exception");
        }
    }

    friend class GameObject;
    friend class Component;
    friend class Transform;

    GameObject* AddObject(std::unique_ptr<GameObject> object);
    void Register(Component& component);
    // Brings a component's Awake / OnEnable / OnDisable in line with its state.
    void Refresh(Component& component);
    void RefreshTree(GameObject& object);
    // A dormant component became live: it waits for Start again.
    void Wake(Component& component);
    void ScheduleDestroy(GameObject* object, Ticks due);
    void ScheduleDestroy(Component* component);
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void Compact();
    // Runs OnDestroy once, when it woke.
    void EndComponent(Component& component);
    // Ends what the component owns (ReleaseOwned) and takes it out of every
    // list; the object's memory goes to the held memory.
    void Unlink(Component& component);
    void Unlink(GameObject& object);
    void FreeHeld();
    static World* WorldOf(const Component& component);

    struct TypeList {
        const void* tag;
        bool (*matches)(Component&);
        std::vector<Component*> members;
    };
    const std::vector<Component*>& AddTypeList(const void* tag, bool (*matches)(Component&));

    struct DelayedDestroy {
        Ref<GameObject> object;
        Ticks due;
    };

    std::vector<std::unique_ptr<GameObject>> objects_;  // creation order; null once freed
    std::vector<Component*> components_;                // creation order; null once freed
    std::vector<Transform*> roots_;                     // root objects in sibling order
    // The components whose Start has not run, and those that may have an
    // Update, both in creation order: the update phase walks these instead
    // of every component (most are data, such as transforms and graphics).
    std::vector<Component*> waitingStart_;
    std::vector<Component*> updating_;
    // Those waiting for Start that were not live at the end of an update
    // phase (on inactive objects): the phase skips them until they wake.
    std::vector<Component*> dormant_;
    struct StartLoop {
        bool running = false;
        std::size_t at = 0;   // the component being looked at
        std::size_t end = 0;  // what lies past it was added in the phase
    };
    StartLoop startLoop_;
    std::vector<Ref<GameObject>> destroyThisFrame_;
    std::vector<Ref<Component>> destroyComponentsThisFrame_;
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<std::unique_ptr<TypeList>> typeLists_;
    // Ended while a walk or hook ran; freed when the outermost one returns.
    std::vector<std::unique_ptr<GameObject>> heldObjects_;
    std::vector<std::unique_ptr<Component>> heldComponents_;
    int holds_ = 0;
    bool closing_ = false;  // the world is shutting down
    SceneManager scenes_;
    Ticks now_ = 0;
    std::uint64_t nextCreationIndex_ = 1;
    bool needsCompaction_ = false;
    Scheduler* scheduler_ = nullptr;
    TweenManager* tweens_ = nullptr;
    World* previous_ = nullptr;
};

}  // namespace crumble
