#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/time/Behaviour.h"

namespace crumble {

class GameObject;
class ObjectTemplate;
class Transform;

// The level-start pop-up: the level's targets once, on a panel that drops in
// half a second after the level opens and slides away after a short look.
// The board starts play while it slides out.
class UIPopupTarget : public Behaviour {
public:
    static constexpr double kDropDelay = 0.5;
    static constexpr double kDropTime = 0.7;
    static constexpr double kStayTime = 0.7;
    static constexpr double kSlideTime = 0.5;
    static constexpr double kEndWait = 0.5;
    static constexpr Vector2 kBearEntrySize{35, 55};

    Ref<GameObject> content;
    Ref<Transform> endPosTrans;
    Ref<Transform> outPosTrans;
    Ref<GameObject> targetContainer;
    std::shared_ptr<ObjectTemplate> targetItemUIPrefab;
    std::vector<Ref<GameObject>> targetItems;

    // Shows the pop-up, fills it and runs its drop-in and slide-out.
    void Show();
    // One entry per target of the level, in target order.
    void Init();

private:
    Routine ShowSequence();
};

}  // namespace crumble
