#pragma once

#include "services/SpinePool.h"

namespace crumble {

// The pool of the board pieces' skeletons ("Prefabs/SpineAnim/SpineSymbol",
// one skin per special piece). Like the SpineManager, one for the whole run;
// every skeleton it hands out is at scale 1, whatever the piece it last
// served had made of it.
class SpriteSpineManager : public SpinePool {
public:
    SpriteSpineManager() = default;

    static SpriteSpineManager* Instance();

protected:
    void Awake() override;
    void OnDestroy() override;
    void Prepare(GameObject& object) override;
};

}  // namespace crumble
