#pragma once

namespace crumble {

// A lock on a cell's piece; a hit turns Lock2 into Lock1 and removes Lock1.
enum class LockType { None = 0, Lock1 = 1, Lock2 = 2 };

}  // namespace crumble
