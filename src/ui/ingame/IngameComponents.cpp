#include "ui/ingame/IngameComponents.h"

#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/assets/TemplateFields.h"
#include "platform/core/GameObject.h"
#include "ui/ingame/Booster.h"
#include "ui/ingame/UIBoosterItem.h"
#include "ui/ingame/UIPopupTarget.h"
#include "ui/ingame/UITarget.h"

namespace crumble {
namespace {

// "targetItemUIPrefab" (a template path; the bar's own icon template when
// left out), "itemContainer" (an object path).
void ReadTarget(UITarget& bar, TemplateFields& fields) {
    fields.ReadAsset("targetItemUIPrefab", bar.targetItemUIPrefab);
    fields.ReadRef("itemContainer", bar.itemContainer);
}

// "content", "endPosTrans", "outPosTrans", "targetContainer" (object paths),
// "targetItemUIPrefab" (a template path).
void ReadPopupTarget(UIPopupTarget& popup, TemplateFields& fields) {
    fields.ReadRef("content", popup.content);
    fields.ReadRef("endPosTrans", popup.endPosTrans);
    fields.ReadRef("outPosTrans", popup.outPosTrans);
    fields.ReadRef("targetContainer", popup.targetContainer);
    fields.ReadAsset("targetItemUIPrefab", popup.targetItemUIPrefab);
}

}  // namespace

void RegisterIngameComponents() {
    // Each bar and panel of the play screen registers its reader here.

    // the booster bar
    ComponentRegistry::Register<Booster>("Booster", nullptr);
    ComponentRegistry::Register<UIBoosterItem>("UIBoosterItem", &UIBoosterItem::ReadFields);

    ComponentRegistry::Register<UITarget>("UITarget", &ReadTarget);
    ComponentRegistry::Register<UIPopupTarget>("UIPopupTarget", &ReadPopupTarget);
}

}  // namespace crumble
