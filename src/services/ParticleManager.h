#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace crumble {

class GameObject;
class Transform;

// The pool of particle effects, by resource path. An effect spawned again and
// again (a piece bursting, a line firing) comes back from here instead of
// being built from its template each time. Unbounded: every effect handed
// back stays, first in, first out per path, and survives scene changes under
// the pool's own object.
//
// An effect can end two ways: handed back (by FXSelfDestroy after its time,
// or by its caller), or destroyed (spawned with destroyAfter -1, its parent
// destroyed, a scene change). The pool never hands out a destroyed effect:
// dead ones are pruned as they are met, and one that is timed to die is not
// filed for reuse when it is handed back; it waits out its timer hidden.
class ParticleManager : public Component {
public:
    static constexpr std::string_view kObjectName = "ParticleManager";
    // Asked for with destroyAfter, ends the effect this many seconds later.
    static constexpr float kDestroyAfterTimed = -1;
    static constexpr double kTimedLifetime = 5;  // seconds

    ParticleManager() = default;
    ParticleManager(const ParticleManager&) = delete;

    // The live pool; made on first use (on an object named "ParticleManager",
    // the one in the scene when there is one, else a new persistent one).
    static ParticleManager* Instance();

    // The effect of `path`, active, on the "FX" layer, its particle systems
    // playing, at spawnPos: local to parent when given, else in the world.
    // destroyAfter -1 ends it 5 s later; any other value sets no timer.
    // "Effects/Common/effect_same_fly1" is built anew every time. Null, and
    // logged, when the path has no template.
    GameObject* SpawnParticle(std::string_view path, Vector3 spawnPos, Transform* parent = nullptr,
                              float destroyAfter = 0);

    // Hides the effect under the pool's object and files it for the next
    // spawn of `path`. Its name loses any "(Clone)" mark.
    void RecycleParticle(std::string_view path, GameObject* go);

    // Effects waiting for reuse under a path, dead ones not counted.
    std::size_t PooledCount(std::string_view path) const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    using Queue = std::deque<Ref<GameObject>>;

    // The head of the path's queue that is still alive and not timed to die,
    // taken off the queue; null when none is left.
    GameObject* TakePooled(std::string_view path);
    GameObject* Build(std::string_view path, Vector3 spawnPos) const;
    bool IsTimed(const GameObject& go) const;
    void PruneTimed();
    static void PlayStopped(GameObject& go);
    static std::string WithoutCloneMark(std::string name);

    std::map<std::string, Queue, std::less<>> goPools;  // path -> effects waiting, oldest first
    std::vector<Ref<GameObject>> timed_;  // spawned with destroyAfter -1, not yet gone
};

}  // namespace crumble
