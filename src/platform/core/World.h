#pragma once

#include <exception>
#include <functional>
#include <memory>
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

    // The hook runner: every engine call into game code goes through here so
    // an exception is logged with where it came from and goes no further.
    template <class Call>
    static void Guard(const Component& target, const char* hook, Call&& call) {
        try {
            call();
        } catch (const std::exception& e) {
            ReportHookError(target, hook, e.what());
        } catch (...) {
            ReportHookError(target, hook, "unknown exception");
        }
    }
    static void ReportHookError(const Component& target, const char* hook, const char* what);

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    GameObject* AddObject(std::unique_ptr<GameObject> object);
    void Register(Component& component);
    // Brings a component's Awake / OnEnable / OnDisable in line with its state.
    void Refresh(Component& component);
    void RefreshTree(GameObject& object);
    void ScheduleDestroy(GameObject* object, Ticks due);
    void ScheduleDestroy(Component* component);
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void Compact();

    struct DelayedDestroy {
        Ref<GameObject> object;
        Ticks due;
    };

    std::vector<std::unique_ptr<GameObject>> objects_;  // creation order; null once freed
    std::vector<Component*> components_;                // creation order; null once freed
    std::vector<Transform*> roots_;                     // root objects in sibling order
    std::vector<Ref<GameObject>> destroyThisFrame_;
    std::vector<Ref<Component>> destroyComponentsThisFrame_;
    std::vector<DelayedDestroy> delayedDestroys_;
    SceneManager scenes_;
    Ticks now_ = 0;
    std::uint64_t nextCreationIndex_ = 1;
    bool needsCompaction_ = false;
    Scheduler* scheduler_ = nullptr;
    TweenManager* tweens_ = nullptr;
    World* previous_ = nullptr;
};

}  // namespace crumble
