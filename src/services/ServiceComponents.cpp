/*
 * Ties the component names used in templates to their C++ types, each with the function that reads
 * its fields; registration has to come before a template naming one of them is built.
 */
#include "services/ServiceComponents.h"

#include "platform/assets/ComponentRegistry.h"
#include "services/DOBezierTest.h"
#include "services/FXSelfDestroy.h"
#include "services/GameCamera.h"
#include "services/ToDoList.h"

namespace crumble {

void RegisterServiceComponents() {
    ComponentRegistry::Register<FXSelfDestroy>("FXSelfDestroy", &FXSelfDestroy::ReadFields);
    ComponentRegistry::Register<GameCamera>("GameCamera", &GameCamera::ReadFields);
    ComponentRegistry::Register<DOBezierTest>("DOBezierTest", &DOBezierTest::ReadFields);
    // No reader is passed, so no template fields are read for this one.
    ComponentRegistry::Register<ToDoList>("ToDoList", nullptr);
}

}  // namespace crumble
