#include "platform/ui/CanvasUpdate.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace crumble {
namespace {

void Lay(Transform& t) {
    GameObject& object = t.gameObject();
    if (!object.activeSelf()) return;
    if (auto* rect = dynamic_cast<RectTransform*>(&t)) rect->Sync();
    const std::vector<ContentSizeFitter*> fitters = object.GetComponents<ContentSizeFitter>();
    const std::vector<LayoutGroup*> groups = object.GetComponents<LayoutGroup>();
    for (ContentSizeFitter* fitter : fitters) {
        if (fitter->isActiveAndEnabled()) fitter->SetLayoutHorizontal();
    }
    for (LayoutGroup* group : groups) {
        if (group->isActiveAndEnabled()) group->SetLayoutHorizontal();
    }
    for (ContentSizeFitter* fitter : fitters) {
        if (fitter->isActiveAndEnabled()) fitter->SetLayoutVertical();
    }
    for (LayoutGroup* group : groups) {
        if (group->isActiveAndEnabled()) group->SetLayoutVertical();
    }
    for (Transform* child : t.children()) Lay(*child);
}

}  // namespace

void CanvasUpdate::Run() {
    if (!World::TryCurrent()) return;
    for (Canvas* canvas : GameObject::FindObjectsOfType<Canvas>()) {
        if (!canvas->isRootCanvas()) continue;
        canvas->Fit();
        Lay(canvas->transform());
    }
}

void CanvasUpdate::RunUnder(Transform& top) {
    if (auto* rect = dynamic_cast<RectTransform*>(&top)) rect->SyncChain();
    Lay(top);
}

}  // namespace crumble
