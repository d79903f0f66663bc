/*
 * Adds up frame time in ticks and, once the total passes destroyTime, recycles its own object
 * under path.
 */
#include "services/FXSelfDestroy.h"

#include "platform/assets/TemplateFields.h"
#include "platform/core/GameObject.h"
#include "platform/time/Clock.h"
#include "services/ParticleManager.h"

namespace crumble {

void FXSelfDestroy::ReadFields(FXSelfDestroy& self, TemplateFields& fields) {
    fields.Read("destroyTime", self.destroyTime);
}

void FXSelfDestroy::Update() {
    timer_ += Clock::Current().delta();
    if (timer_ <= SecondsToTicks(destroyTime)) return;
    // Cleared before the hand-over, so a reused effect counts a full destroyTime again.
    timer_ = 0;
    if (ParticleManager* pool = ParticleManager::Instance())
        pool->RecycleParticle(path, &gameObject());
}

}  // namespace crumble
