#include "ui/ingame/IngameComponents.h"

#include "platform/assets/ComponentRegistry.h"
#include "ui/ingame/UINewbieHelp.h"

namespace crumble {

void RegisterIngameComponents() {
    // Each bar and panel of the play screen registers its reader here.
    ComponentRegistry::Register<UINewbieHelp>("UINewbieHelp", nullptr);
}

}  // namespace crumble
