#pragma once

namespace crumble {

// The in-level magic tool armed in the booster bar; also the key of the tool
// stocks and their prices.
enum class BoosterType {
    None = 0,
    SingleDestroy = 1,  // the hammer
    BombDestroy = 2,
    SameDestroy = 3,  // the colour tool
};

}  // namespace crumble
