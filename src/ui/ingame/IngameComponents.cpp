#include "ui/ingame/IngameComponents.h"

#include "platform/anim/ParticleSystem.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/assets/TemplateFields.h"
#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/ingame/Booster.h"
#include "ui/ingame/PlayBackground.h"
#include "ui/ingame/UIBoosterItem.h"
#include "ui/ingame/UIBottom.h"
#include "ui/ingame/UICheat.h"
#include "ui/ingame/UIFailed.h"
#include "ui/ingame/UINewbieHelp.h"
#include "ui/ingame/UIOutOfMove.h"
#include "ui/ingame/UIPause.h"
#include "ui/ingame/UIPopupTarget.h"
#include "ui/ingame/UITarget.h"
#include "ui/ingame/UITipWord.h"
#include "ui/ingame/UITop.h"
#include "ui/ingame/UIWin.h"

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
// --- screen: the bars, the pause panel and the word banner ---
// "textLevel", "textMoves", "coinUITransform", "textCoin", "coinCanvasGroup":
// object paths below the bar.
void ReadTop(UITop& bar, TemplateFields& fields) {
    fields.ReadRef("textLevel", bar.textLevel);
    fields.ReadRef("textMoves", bar.textMoves);
    fields.ReadRef("coinUITransform", bar.coinUITransform);
    fields.ReadRef("textCoin", bar.textCoin);
    fields.ReadRef("coinCanvasGroup", bar.coinCanvasGroup);
}

// Object paths: "pauseUI", "progressBarScore", "imageStar1".."imageStar3",
// "imageMagicToolProgress", "effectCenter", "effectChargeHit". Numbers:
// "percentOffest", "star1Percent".."star3Percent", "fxRotateSpeed".
void ReadBottom(UIBottom& bar, TemplateFields& fields) {
    fields.ReadRef("pauseUI", bar.pauseUI);
    fields.ReadRef("progressBarScore", bar.progressBarScore);
    fields.ReadRef("imageStar1", bar.imageStar1);
    fields.ReadRef("imageStar2", bar.imageStar2);
    fields.ReadRef("imageStar3", bar.imageStar3);
    fields.ReadRef("imageMagicToolProgress", bar.imageMagicToolProgress);
    fields.ReadRef("effectCenter", bar.effectCenter);
    fields.ReadRef("effectChargeHit", bar.effectChargeHit);
    fields.Read("percentOffest", bar.percentOffest);
    fields.Read("star1Percent", bar.star1Percent);
    fields.Read("star2Percent", bar.star2Percent);
    fields.Read("star3Percent", bar.star3Percent);
    fields.Read("fxRotateSpeed", bar.fxRotateSpeed);
}
// --- end screen ---

}  // namespace

void RegisterIngameComponents() {
    // Every bar and panel of the play screen, with its template reader.

    // the booster bar
    ComponentRegistry::Register<Booster>("Booster", nullptr);
    ComponentRegistry::Register<UIBoosterItem>("UIBoosterItem", &UIBoosterItem::ReadFields);

    ComponentRegistry::Register<UIWin>("UIWin", nullptr);
    ComponentRegistry::Register<UICheat>("UICheat", nullptr);
    ComponentRegistry::Register<UITarget>("UITarget", &ReadTarget);
    ComponentRegistry::Register<UIPopupTarget>("UIPopupTarget", &ReadPopupTarget);
    // --- screen ---
    ComponentRegistry::Register<UITop>("UITop", &ReadTop);
    ComponentRegistry::Register<UIBottom>("UIBottom", &ReadBottom);
    ComponentRegistry::Register<UIPause>("UIPause", nullptr);
    ComponentRegistry::Register<UITipWord>("UITipWord", nullptr);
    ComponentRegistry::Register<PlayBackground>("PlayBackground", nullptr);
    // --- end screen ---
    // --- fail ---
    ComponentRegistry::Register<UIOutOfMove>("UIOutOfMove", nullptr);
    ComponentRegistry::Register<UIFailed>("UIFailed", nullptr);
    // --- end fail ---
    ComponentRegistry::Register<UINewbieHelp>("UINewbieHelp", nullptr);
}

}  // namespace crumble
