#include "platform/ui/CanvasUpdate.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ComponentsOf.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/InterfaceChanges.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace crumble {
namespace {

void Lay(Transform& t) {
    // Cleared before the work: a change the pass itself makes (a value that
    // has not settled yet) marks the canvas for the next pass.
    t.ClearLayoutChanged();
    GameObject& object = t.gameObject();
    if (!object.activeSelf()) return;
    if (auto* rect = t.As<RectTransform>()) rect->Sync();
    // Across first, then down: a text's height can depend on its width.
    ForEachComponent<ContentSizeFitter>(object, [](ContentSizeFitter& fitter) {
        if (fitter.isActiveAndEnabled()) fitter.SetLayoutHorizontal();
    });
    ForEachComponent<LayoutGroup>(object, [](LayoutGroup& group) {
        if (group.isActiveAndEnabled()) group.SetLayoutHorizontal();
    });
    ForEachComponent<ContentSizeFitter>(object, [](ContentSizeFitter& fitter) {
        if (fitter.isActiveAndEnabled()) fitter.SetLayoutVertical();
    });
    ForEachComponent<LayoutGroup>(object, [](LayoutGroup& group) {
        if (group.isActiveAndEnabled()) group.SetLayoutVertical();
    });
    for (Transform* child : t.children()) Lay(*child);
}

}  // namespace

void CanvasUpdate::Run() {
    if (!World::TryCurrent()) return;
    for (Canvas* canvas : GameObject::FindObjectsOfType<Canvas>()) {
        if (!canvas->isRootCanvas()) continue;
        canvas->RefreshCamera();
        canvas->Fit();
        if (!canvas->transform().layoutChanged()) continue;
        InterfaceChanges::Note();
        Lay(canvas->transform());
    }
}

void CanvasUpdate::RunUnder(Transform& top) {
    if (auto* rect = top.As<RectTransform>()) rect->SyncChain();
    InterfaceChanges::Note();
    Lay(top);
}

}  // namespace crumble
