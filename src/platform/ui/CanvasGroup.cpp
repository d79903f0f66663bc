#include "platform/ui/CanvasGroup.h"

#include "platform/core/GameObject.h"

namespace crumble {

CanvasGroup::CanvasGroup() {
    SkipUpdates();
}

CanvasGroup::State CanvasGroup::Apply(State above) const {
    if (!isActiveAndEnabled()) return above;
    if (ignoreParentGroups_) above = State{};
    return {above.alpha * alpha_, above.interactable && interactable_,
            above.blocksRaycasts && blocksRaycasts_};
}

CanvasGroup::State CanvasGroup::StateOf(const GameObject& object) {
    // Collected bottom-up, folded top-down, so a group that ignores its
    // parents cuts off exactly the groups above it.
    State state;
    std::vector<const CanvasGroup*> groups;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        for (const CanvasGroup* group : t->gameObject().GetComponents<CanvasGroup>()) {
            if (!group->isActiveAndEnabled()) continue;
            groups.push_back(group);
        }
        if (!groups.empty() && groups.back()->ignoreParentGroups_) break;
    }
    for (auto it = groups.rbegin(); it != groups.rend(); ++it) state = (*it)->Apply(state);
    return state;
}

}  // namespace crumble
