#pragma once

#include "platform/core/Component.h"

namespace crumble {

// The carpet on a cell.
class Footcloth : public Component {};

}  // namespace crumble
