#pragma once

#include "platform/core/Ref.h"
#include "platform/ui/Graphic.h"

namespace crumble {

class InputField;

// The caret of an input field: a thin bar before the character it stands at,
// drawn over the field's text while the field has the focus and the blink is on.
class InputCaret : public Graphic {
public:
    InputCaret();

    void SetField(InputField* field) { field_ = field; }
    float width() const { return width_; }
    void SetWidth(float width) { width_ = width; }

    bool HasContent() const override;
    void Draw(UIDrawContext& context) override;

protected:
    void OnCopied(const CopyMap& map) override;

private:
    Ref<InputField> field_;
    float width_ = 2;
};

}  // namespace crumble
