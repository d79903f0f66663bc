/*
 * Binds the shared pool behaviour to a single instance, claimed on waking and released on
 * destruction; Instance looks it up.
 */
#include "services/SpineManager.h"

#include "platform/core/SingleInstance.h"

namespace crumble {

SpineManager* SpineManager::Instance() {
    return SingleInstance<SpineManager>::Get();
}

void SpineManager::Awake() {
    SingleInstance<SpineManager>::Claim(*this);
}

void SpineManager::OnDestroy() {
    SingleInstance<SpineManager>::Release(*this);
}

}  // namespace crumble
