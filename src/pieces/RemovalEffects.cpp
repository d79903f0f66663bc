/*
 * Starts short-lived effects and sounds through the particle pool, the template loader and the
 * audio manager. When the one it needs is absent, the call does nothing, and the effect methods
 * return null, so callers must check before using the result.
 */
#include "pieces/RemovalEffects.h"

#include "platform/assets/ObjectTemplate.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Transform.h"
#include "services/AudioManager.h"
#include "services/ParticleManager.h"
#include "services/ResMgr.h"
#include "services/Util.h"

namespace crumble {
namespace {

constexpr double kObjectLifetime = 3;

}  // namespace

GameObject* RemovalEffects::Pooled(std::string_view path, Vector3 at, float lifetime) {
    ParticleManager* pool = ParticleManager::Instance();
    return pool ? pool->SpawnParticle(path, at, nullptr, lifetime) : nullptr;
}

GameObject* RemovalEffects::Object(std::string_view path, Vector3 at) {
    const auto prefab = ResMgr::Load<ObjectTemplate>(path);
    if (!prefab) return nullptr;
    GameObject* effect = prefab->Instantiate();
    effect->transform().SetPosition(at);
    Util::SetLayerRecursively(*effect, Layers::FX);
    // The delay starts now, so a caller that keeps the returned pointer must drop it within that
    // time.
    GameObject::Destroy(effect, kObjectLifetime);
    return effect;
}

void RemovalEffects::Sound(std::string_view path) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(path);
}

}  // namespace crumble
