#pragma once

namespace crumble {

// Jelly under a cell's piece; a hit turns Jelly2 into Jelly1 and removes Jelly1.
enum class JellyType { None = 0, Jelly1 = 1, Jelly2 = 2 };

}  // namespace crumble
