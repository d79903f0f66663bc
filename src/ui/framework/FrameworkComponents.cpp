/*
 * Ties the names used in object templates to the component types they create and, for types with
 * settings, to a reader that copies template fields into the component's public members. The
 * readers only fill in data; the components act on it later through their own methods. Renaming an
 * entry cuts off templates that still use the old name.
 */
#include "ui/framework/FrameworkComponents.h"

#include <string>

#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/TemplateFields.h"
#include "platform/render/Sprite.h"
#include "ui/framework/ButtonTransition.h"
#include "ui/framework/EXButton.h"
#include "ui/framework/ExPanel.h"
#include "ui/framework/ExScrollRect.h"
#include "ui/framework/ExToggle.h"
#include "ui/framework/FloatCoin.h"
#include "ui/framework/FreeCoinItem.h"
#include "ui/framework/TipText.h"
#include "ui/framework/UICanvasLoading.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UUIEventListener.h"

namespace crumble {

namespace {

// "FadePanel".
void ReadExPanel(ExPanel& panel, TemplateFields& fields) {
    // Governs the backdrop only; the content pops or slides whether it is set or not.
    fields.Read("FadePanel", panel.FadePanel);
}

// "onNormal", "onPressed", "offNormal", "offPressed": sprites.
void ReadEXButton(EXButton& button, TemplateFields& fields) {
    fields.ReadAsset("onNormal", button.OnSpriteSwap.NormalSprite);
    fields.ReadAsset("onPressed", button.OnSpriteSwap.PressedSprite);
    // The off pair may be left empty, as EXButton then falls back to the on pictures.
    fields.ReadAsset("offNormal", button.OffSpriteSwap.NormalSprite);
    fields.ReadAsset("offPressed", button.OffSpriteSwap.PressedSprite);
}

// "isOn".
void ReadExToggle(ExToggle& toggle, TemplateFields& fields) {
    // Writes the field directly, not through Show, so reading it does not switch the child
    // pictures.
    fields.Read("isOn", toggle.isOn);
}

// "target" (an object path), "duration", "ease" (a curve's name).
void ReadFloatCoin(FloatCoin& coin, TemplateFields& fields) {
    // Without a target, MoveTo still scales the coin up but does not move it.
    fields.ReadRef("target", coin.target);
    fields.Read("duration", coin.duration);
    std::string ease;
    if (fields.Read("ease", ease)) {
        // When no curve comes back for the name, the coin keeps the ease it already has.
        if (const auto named = EaseFromName(ease)) coin.ease = *named;
    }
}

// "AddCoin".
void ReadFreeCoinItem(FreeCoinItem& item, TemplateFields& fields) {
    // When this is false, GetFreeCoin returns at once: no coins are given and the item is not
    // removed.
    fields.Read("AddCoin", item.AddCoin);
}

}  // namespace

void RegisterFrameworkComponents() {
    ComponentRegistry::Register<ExPanel>("ExPanel", &ReadExPanel);
    ComponentRegistry::Register<EXButton>("EXButton", &ReadEXButton);
    // A null reader stands for a type that takes no template fields; this one has its handler
    // slots filled by code.
    ComponentRegistry::Register<UUIEventListener>("UUIEventListener", nullptr);
    ComponentRegistry::Register<ButtonTransition>("ButtonTransition", nullptr);
    ComponentRegistry::Register<ExToggle>("ExToggle", &ReadExToggle);
    ComponentRegistry::Register<ExScrollRect>("ExScrollRect", nullptr);
    ComponentRegistry::Register<FloatCoin>("FloatCoin", &ReadFloatCoin);
    ComponentRegistry::Register<TipText>("TipText", nullptr);
    ComponentRegistry::Register<FreeCoinItem>("FreeCoinItem", &ReadFreeCoinItem);
    ComponentRegistry::Register<UICanvasLoading>("UICanvasLoading", nullptr);
    ComponentRegistry::Register<UIManager>("UIManager", nullptr);
}

}  // namespace crumble
