/*
 * Passes registration on to the services, pieces, UI framework, menus and in-game UI in turn;
 * CoreServices runs it before creating its objects.
 */
#include "game/GameComponents.h"

#include "pieces/PieceComponents.h"
#include "services/ServiceComponents.h"
#include "ui/framework/FrameworkComponents.h"
#include "ui/ingame/IngameComponents.h"
#include "ui/menus/MenuComponents.h"

namespace crumble {

void RegisterGameComponents() {
    RegisterServiceComponents();
    RegisterPieceComponents();
    RegisterFrameworkComponents();
    RegisterMenuComponents();
    RegisterIngameComponents();
}

}  // namespace crumble
