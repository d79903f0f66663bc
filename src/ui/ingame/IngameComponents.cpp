#include "ui/ingame/IngameComponents.h"

#include "platform/assets/ComponentRegistry.h"
#include "ui/ingame/Booster.h"
#include "ui/ingame/UIBoosterItem.h"

namespace crumble {

void RegisterIngameComponents() {
    // Each bar and panel of the play screen registers its reader here.

    // the booster bar
    ComponentRegistry::Register<Booster>("Booster", nullptr);
    ComponentRegistry::Register<UIBoosterItem>("UIBoosterItem", &UIBoosterItem::ReadFields);
}

}  // namespace crumble
