#include "game/GameComponents.h"

#include "platform/assets/ComponentRegistry.h"
#include "services/FXSelfDestroy.h"
#include "services/GameCamera.h"

namespace crumble {

void RegisterGameComponents() {
    ComponentRegistry::Register<FXSelfDestroy>("FXSelfDestroy", &FXSelfDestroy::ReadFields);
    ComponentRegistry::Register<GameCamera>("GameCamera", &GameCamera::ReadFields);
}

}  // namespace crumble
