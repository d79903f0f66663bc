#pragma once

namespace crumble {

// Oil on a cell; a hit turns Oil2 into Oil1 and removes Oil1.
enum class OilType { None = 0, Oil1 = 1, Oil2 = 2 };

}  // namespace crumble
