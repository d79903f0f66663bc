#include "ui/ingame/IngameComponents.h"

#include "platform/assets/ComponentRegistry.h"
#include "ui/ingame/UICheat.h"
#include "ui/ingame/UIWin.h"

namespace crumble {

void RegisterIngameComponents() {
    // Each bar and panel of the play screen registers its reader here.
    ComponentRegistry::Register<UIWin>("UIWin", nullptr);
    ComponentRegistry::Register<UICheat>("UICheat", nullptr);
}

}  // namespace crumble
