#include "ui/ingame/IngameComponents.h"

#include "platform/assets/ComponentRegistry.h"

namespace crumble {

void RegisterIngameComponents() {
    // Each bar and panel of the play screen registers its reader here.
}

}  // namespace crumble
