#pragma once

#include "platform/core/Component.h"

namespace crumble {

// A marker a scene can carry: no fields and no behaviour.
class ToDoList : public Component {};

}  // namespace crumble
