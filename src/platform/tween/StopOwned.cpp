/*
 * Releases scheduled work component by component, then asks the tween manager to kill the object's
 * tweens with complete off.
 */
#include "platform/tween/StopOwned.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/time/Scheduler.h"
#include "platform/tween/TweenManager.h"

namespace crumble {

void StopOwned(GameObject& object) {
    Scheduler* scheduler = object.world().scheduler();
    if (!scheduler) scheduler = Scheduler::TryCurrent();
    if (scheduler) {
        for (Component* component : object.GetComponents<Component>()) {
            scheduler->ReleaseOwner(*component);
        }
    }
    // Runs even when no scheduler was found, since the two halves do not depend on each other.
    if (TweenManager* tweens = TweenManager::For(object)) tweens->KillOwned(object, false);
}

}  // namespace crumble
