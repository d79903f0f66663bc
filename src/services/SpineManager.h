#pragma once

#include "services/SpinePool.h"

namespace crumble {

// The pool of the menus' skeletons (the level map's group pictures), by
// template path and skin. One for the whole run, on a persistent object of
// the start scene; a second one made when that scene comes round again
// removes itself at the end of the frame and the first keeps its pools.
class SpineManager : public SpinePool {
public:
    SpineManager() = default;

    static SpineManager* Instance();

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace crumble
