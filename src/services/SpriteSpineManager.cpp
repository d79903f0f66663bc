/*
 * Gives board-piece skeletons their own single pool, using the shared queues and adding one step
 * at hand-out.
 */
#include "services/SpriteSpineManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/SingleInstance.h"

namespace crumble {

SpriteSpineManager* SpriteSpineManager::Instance() {
    return SingleInstance<SpriteSpineManager>::Get();
}

void SpriteSpineManager::Awake() {
    SingleInstance<SpriteSpineManager>::Claim(*this);
}

void SpriteSpineManager::OnDestroy() {
    SingleInstance<SpriteSpineManager>::Release(*this);
}

// Called by GetSpine for new and reused objects alike, after any reparenting done by Recircle.
void SpriteSpineManager::Prepare(GameObject& object) {
    object.transform().SetLocalScale(Vector3::one());
}

}  // namespace crumble
