/*
 * Draws the caret as a plain quad at the byte offset the field keeps, at the place the field's
 * Text works out for that offset. The field's blink and focus decide whether there is content;
 * without a field or its text nothing is drawn.
 */
#include "platform/ui/InputCaret.h"

#include "platform/core/GameObject.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIDrawContext.h"

namespace crumble {

InputCaret::InputCaret() {
    SetRaycastTarget(false);
}

void InputCaret::OnCopied(const CopyMap& map) {
    // Points a copied caret at the field copied with it.
    field_ = map.Remap(field_);
}

bool InputCaret::HasContent() const {
    const InputField* field = field_.get();
    return field && field->caretVisible() && field->textComponent();
}

void InputCaret::Draw(UIDrawContext& context) {
    InputField* field = field_.get();
    Text* text = field ? field->textComponent() : nullptr;
    if (!text) return;
    const Text::Caret caret = text->CaretAt(field->caretPosition());
    // The caret stands in the text's space; this object may sit elsewhere.
    const Transform& from = text->transform();
    auto here = [&](Vector2 p) {
        return transform().InverseTransformPoint(from.TransformPoint(p)).xy();
    };
    const Vector2 bottom = here(caret.bottom);
    // Both ends go through world space, so the bar follows the text's scale and rotation; the
    // width is added in this object's own space.
    const Vector2 top = here(caret.bottom + Vector2{0, caret.height});
    Color color = text->color();
    color.a *= vertexColor().a;
    const UIVertex corners[4] = {{bottom, color, {}},
                                 {top, color, {}},
                                 {top + Vector2{width_, 0}, color, {}},
                                 {bottom + Vector2{width_, 0}, color, {}}};
    context.DrawQuad(nullptr, corners);
}

}  // namespace crumble
