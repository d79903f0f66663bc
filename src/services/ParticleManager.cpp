/*
 * Spawning takes a waiting effect from the queue of its path, or builds one from the template when
 * none is left; both then pass through the same detaching, activating, layering, playing and
 * placing. Handing an effect back hides it under the pool and queues it under the path given. The
 * timed list links the two: spawning adds to it, and handing back consults it to keep a dying
 * effect out of the queues.
 */
#include "services/ParticleManager.h"

#include <algorithm>

#include "platform/anim/ParticleSystem.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/assets/Resources.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/SingleInstance.h"
#include "services/Configure.h"
#include "services/FXSelfDestroy.h"
#include "services/ResMgr.h"
#include "services/Util.h"

namespace crumble {
namespace {

constexpr std::string_view kCloneMark = "(Clone)";

bool Usable(const Ref<GameObject>& go) {
    return go && !go->destroyPending();
}

}  // namespace

// An object found by name may already carry the component without being registered, so it is
// looked for before a new one is added.
ParticleManager* ParticleManager::Instance() {
    if (ParticleManager* pool = SingleInstance<ParticleManager>::Get()) return pool;
    GameObject* object = GameObject::Find(kObjectName);
    if (!object) object = GameObject::Create(std::string(kObjectName));
    if (ParticleManager* pool = object->GetComponent<ParticleManager>()) return pool;
    return object->AddComponent<ParticleManager>();
}

void ParticleManager::Awake() {
    SingleInstance<ParticleManager>::Claim(*this);
}

void ParticleManager::OnDestroy() {
    SingleInstance<ParticleManager>::Release(*this);
}

GameObject* ParticleManager::SpawnParticle(std::string_view path, Vector3 spawnPos,
                                           Transform* parent, float destroyAfter) {
    // The colour piece's flight is never reused.
    GameObject* go = path == Configure::effect_same_fly ? nullptr : TakePooled(path);
    if (!go) go = Build(path, spawnPos);
    if (!go) return nullptr;
    // The path is written on every spawn, before activation, because an effect handed back with an
    // empty path is destroyed instead of pooled.
    if (auto* self = go->GetComponent<FXSelfDestroy>()) self->path = std::string(path);
    go->transform().SetParent(nullptr, true);
    go->SetActive(true);
    Util::SetLayerRecursively(*go, Layers::FX);
    PlayStopped(*go);
    // Placed last in both cases: a pooled effect still has its old position, and Build used
    // spawnPos as a world position, which is wrong under a parent.
    if (parent) {
        go->transform().SetParent(parent, false);
        go->transform().SetLocalPosition(spawnPos);
    } else {
        go->transform().SetPosition(spawnPos);
    }
    if (destroyAfter == kDestroyAfterTimed) {
        GameObject::Destroy(go, kTimedLifetime);
        // Entries whose effect is gone are dropped before the new one is added, so the list does
        // not grow with every timed spawn of the run.
        PruneTimed();
        timed_.emplace_back(go);
    }
    return go;
}

void ParticleManager::RecycleParticle(std::string_view path, GameObject* go) {
    if (!go || go->destroyPending()) {
        Log::Error("ParticleManager: an effect of '", path, "' handed back after it was destroyed");
        return;
    }
    if (path.empty()) {
        // Nothing would ever ask for it again; keeping it would only leak.
        Log::Warning("ParticleManager: '", go->name(),
                     "' was handed back without the path it came from; it is destroyed");
        GameObject::Destroy(go);
        return;
    }
    go->transform().SetParent(&transform(), true);
    go->SetName(WithoutCloneMark(go->name()));
    go->SetActive(false);
    // A timed effect dies under the pool; filing it would hand out an effect about to vanish.
    if (IsTimed(*go)) return;
    Queue& queue = goPools[std::string(path)];
    // An effect handed back twice is filed once; two entries would let two spawns receive the same
    // object.
    if (std::find(queue.begin(), queue.end(), go) == queue.end()) queue.emplace_back(go);
}

std::size_t ParticleManager::PooledCount(std::string_view path) const {
    const auto found = goPools.find(path);
    if (found == goPools.end()) return 0;
    // The queue can be longer than this count, since dead entries stay in it until TakePooled
    // reaches them.
    return static_cast<std::size_t>(
        std::count_if(found->second.begin(), found->second.end(), Usable));
}

GameObject* ParticleManager::TakePooled(std::string_view path) {
    const auto found = goPools.find(path);
    if (found == goPools.end()) return nullptr;
    Queue& queue = found->second;
    while (!queue.empty()) {
        // A copy, because pop_front destroys the entry. With a dead effect ahead of A and B, the
        // dead one is discarded, A is returned and B stays queued.
        const Ref<GameObject> head = queue.front();
        queue.pop_front();
        if (Usable(head)) return head.get();
    }
    return nullptr;
}

GameObject* ParticleManager::Build(std::string_view path, Vector3 spawnPos) const {
    const std::shared_ptr<ObjectTemplate> effect = ResMgr::Load<ObjectTemplate>(path);
    if (!effect) {
        Log::Error("ParticleManager: no effect template at '", path, "'");
        return nullptr;
    }
    GameObject* go = effect->Instantiate();
    go->transform().SetPosition(spawnPos);
    go->transform().SetLocalEulerAngles(Vector3::zero());
    return go;
}

void ParticleManager::PruneTimed() {
    std::erase_if(timed_, [](const Ref<GameObject>& t) { return !t; });
}

bool ParticleManager::IsTimed(const GameObject& go) const {
    return std::any_of(timed_.begin(), timed_.end(),
                       [&](const Ref<GameObject>& t) { return t.get() == &go; });
}

void ParticleManager::PlayStopped(GameObject& go) {
    for (ParticleSystem* system : go.GetComponentsInChildren<ParticleSystem>()) {
        if (!system->isPlaying()) system->Play();
    }
}

std::string ParticleManager::WithoutCloneMark(std::string name) {
    const std::size_t first = name.find(kCloneMark);
    if (first == std::string::npos || first == 0) return name;
    // The search resumes at the same index because the rest of the name has moved into the gap:
    // "Burst(Clone)(Clone)" is cut at 5 twice and gives "Burst". A name that starts with the mark
    // is returned whole, so "(Clone)" never becomes empty.
    for (std::size_t at = first; at != std::string::npos; at = name.find(kCloneMark, at)) {
        name.erase(at, kCloneMark.size());
    }
    return name;
}

}  // namespace crumble
