#include "game/GameComponents.h"

#include "pieces/PieceComponents.h"
#include "platform/assets/ComponentRegistry.h"
#include "services/DOBezierTest.h"
#include "services/FXSelfDestroy.h"
#include "services/GameCamera.h"
#include "services/ToDoList.h"
#include "ui/framework/FrameworkComponents.h"
#include "ui/menus/MenuComponents.h"

namespace crumble {

void RegisterGameComponents() {
    ComponentRegistry::Register<FXSelfDestroy>("FXSelfDestroy", &FXSelfDestroy::ReadFields);
    ComponentRegistry::Register<GameCamera>("GameCamera", &GameCamera::ReadFields);
    ComponentRegistry::Register<DOBezierTest>("DOBezierTest", &DOBezierTest::ReadFields);
    ComponentRegistry::Register<ToDoList>("ToDoList", nullptr);
    RegisterPieceComponents();
    RegisterFrameworkComponents();
    RegisterMenuComponents();
}

}  // namespace crumble
