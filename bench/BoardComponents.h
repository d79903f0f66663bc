#pragma once

#include "pieces/PieceComponents.h"
#include "services/ServiceComponents.h"

namespace crumble::bench {

// The board's template components and the services' (effects hand themselves
// back to their pools, as in the game); once per run.
inline void RegisterBoardComponents() {
    static const bool registered = [] {
        RegisterPieceComponents();
        RegisterServiceComponents();
        return true;
    }();
    (void)registered;
}

}  // namespace crumble::bench
