#include "ui/ingame/IngameComponents.h"

#include "platform/assets/ComponentRegistry.h"
#include "ui/ingame/UIFailed.h"
#include "ui/ingame/UIOutOfMove.h"

namespace crumble {

void RegisterIngameComponents() {
    // Each bar and panel of the play screen registers its reader here.
    ComponentRegistry::Register<UIOutOfMove>("UIOutOfMove", nullptr);
    ComponentRegistry::Register<UIFailed>("UIFailed", nullptr);
}

}  // namespace crumble
