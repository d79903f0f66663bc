// Template fields of the pressable widgets, the scroll view and the input field.

#include "platform/assets/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/UIKindReaders.h"

namespace crumble::ui_kinds {
namespace {

// "interactable", "transition" (None, ColorTint, SpriteSwap), "targetGraphic"
// (a child path), "normalColor", "highlightedColor", "pressedColor",
// "disabledColor", "colorMultiplier", "fadeDuration", "highlightedSprite",
// "pressedSprite", "disabledSprite", "enabled".
void ReadSelectable(Selectable& selectable, TemplateFields& fields) {
    static constexpr std::pair<std::string_view, Selectable::Transition> kTransitions[] = {
        {"None", Selectable::Transition::None},
        {"ColorTint", Selectable::Transition::ColorTint},
        {"SpriteSwap", Selectable::Transition::SpriteSwap}};
    bool flag = false;
    if (fields.Read("interactable", flag)) selectable.SetInteractable(flag);
    Selectable::Transition transition{};
    // A name outside the table is reported by ReadEnum and the widget keeps its transition.
    if (ReadEnum(fields, "transition", kTransitions, transition)) {
        selectable.SetTransition(transition);
    }
    Ref<Graphic> target;
    if (fields.ReadRef("targetGraphic", target)) selectable.SetTargetGraphic(target.get());
    // The colours are set as one block, so the fields are read into a copy of the present one. A
    // template with only "pressedColor" changes that colour and keeps the other three, the
    // multiplier and the fade duration.
    Selectable::ColorBlock colors = selectable.colors();
    fields.Read("normalColor", colors.normal);
    fields.Read("highlightedColor", colors.highlighted);
    fields.Read("pressedColor", colors.pressed);
    fields.Read("disabledColor", colors.disabled);
    fields.Read("colorMultiplier", colors.colorMultiplier);
    fields.Read("fadeDuration", colors.fadeDuration);
    // Not tied to a field being present: with none given, the widget gets its own block back.
    selectable.SetColors(colors);
    // The same copy, overwrite and write back as for the colours, so naming one sprite does not
    // clear the other two.
    Selectable::SpriteState sprites = selectable.spriteState();
    fields.ReadAsset("highlightedSprite", sprites.highlighted);
    fields.ReadAsset("pressedSprite", sprites.pressed);
    fields.ReadAsset("disabledSprite", sprites.disabled);
    selectable.SetSpriteState(std::move(sprites));
    fields.ReadEnabled(selectable);
}

// The selectable's fields, "isOn", "graphic" and "group" (child paths).
void ReadToggle(Toggle& toggle, TemplateFields& fields) {
    // Reads the fields shared with buttons and input fields, "enabled" among them, before the
    // toggle's own.
    ReadSelectable(toggle, fields);
    bool on = toggle.isOn();
    // Set through the call that does not notify, since a starting state from a template is not a
    // change of value. The toggle has its state before it is given its group below.
    if (fields.Read("isOn", on)) toggle.SetIsOnWithoutNotify(on);
    Ref<Graphic> mark;
    if (fields.ReadRef("graphic", mark)) toggle.SetGraphic(mark.get());
    Ref<ToggleGroup> group;
    if (fields.ReadRef("group", group)) toggle.SetGroup(group.get());
}

// "allowSwitchOff", "enabled".
void ReadToggleGroup(ToggleGroup& group, TemplateFields& fields) {
    bool allow = false;
    if (fields.Read("allowSwitchOff", allow)) group.SetAllowSwitchOff(allow);
    fields.ReadEnabled(group);
}

// "content", "viewport" (child paths), "movementType" (Unrestricted, Elastic,
// Clamped), "elasticity", "inertia", "decelerationRate", "enabled".
void ReadScrollRect(ScrollRect& scroll, TemplateFields& fields) {
    static constexpr std::pair<std::string_view, ScrollRect::MovementType> kMovements[] = {
        {"Unrestricted", ScrollRect::MovementType::Unrestricted},
        {"Elastic", ScrollRect::MovementType::Elastic},
        {"Clamped", ScrollRect::MovementType::Clamped}};
    // Serves both child paths. They are read as game objects, and Ensure supplies the
    // RectTransform that the setters want. The reference is tested as well as the result of
    // ReadRef because it is dereferenced, where other readers merely pass the pointer on. If
    // "viewport" is not read, the first test fails and a content object left in here is not used.
    Ref<GameObject> object;
    if (fields.ReadRef("content", object) && object) {
        scroll.SetContent(&RectTransform::Ensure(*object));
    }
    if (fields.ReadRef("viewport", object) && object) {
        scroll.SetViewport(&RectTransform::Ensure(*object));
    }
    ScrollRect::MovementType movement{};
    if (ReadEnum(fields, "movementType", kMovements, movement)) scroll.SetMovementType(movement);
    // Holds "elasticity" and later "decelerationRate", each applied only after its own successful
    // read.
    float number = 0;
    if (fields.Read("elasticity", number)) scroll.SetElasticity(number);
    bool flag = false;
    if (fields.Read("inertia", flag)) scroll.SetInertia(flag);
    if (fields.Read("decelerationRate", number)) scroll.SetDecelerationRate(number);
    fields.ReadEnabled(scroll);
}

// The selectable's fields, "text", "contentType" (Standard, IntegerNumber),
// "characterLimit", "textComponent", "placeholder" (child paths), "caretBlinkRate".
void ReadInputField(InputField& field, TemplateFields& fields) {
    static constexpr std::pair<std::string_view, InputField::ContentType> kTypes[] = {
        {"Standard", InputField::ContentType::Standard},
        {"IntegerNumber", InputField::ContentType::IntegerNumber}};
    // Brings in the selectable's fields first; the input field's own settings follow.
    ReadSelectable(field, fields);
    InputField::ContentType type{};
    if (ReadEnum(fields, "contentType", kTypes, type)) field.SetContentType(type);
    int limit = 0;
    if (fields.Read("characterLimit", limit)) field.SetCharacterLimit(limit);
    Ref<Text> text;
    if (fields.ReadRef("textComponent", text)) field.SetTextComponent(text.get());
    Ref<Graphic> placeholder;
    if (fields.ReadRef("placeholder", placeholder)) field.SetPlaceholder(placeholder.get());
    float rate = 0;
    if (fields.Read("caretBlinkRate", rate)) field.SetCaretBlinkRate(rate);
    std::string words;
    // The text goes in last, when the content type, the character limit and the components that
    // show it have been set, and without notifying. Keep new settings that bear on the text above
    // this line.
    if (fields.Read("text", words)) field.SetTextWithoutNotify(std::move(words));
}

}  // namespace

// A button adds no template fields to those of a selectable, so its lambda just passes it to
// ReadSelectable as the base type. The other four have readers of their own type.
void RegisterWidgetKinds() {
    ComponentRegistry::Register<Button>("Button",
                                        [](Button& b, TemplateFields& f) { ReadSelectable(b, f); });
    ComponentRegistry::Register<Toggle>("Toggle", &ReadToggle);
    ComponentRegistry::Register<ToggleGroup>("ToggleGroup", &ReadToggleGroup);
    ComponentRegistry::Register<ScrollRect>("ScrollRect", &ReadScrollRect);
    ComponentRegistry::Register<InputField>("InputField", &ReadInputField);
}

}  // namespace crumble::ui_kinds
