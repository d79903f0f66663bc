#pragma once

#include <string>

#include "platform/core/Ref.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace crumble {

class Graphic;
class InputCaret;
class Text;

// A one-line field the player types into. A press on it gives it the focus;
// while focused it takes the typed text and the editing keys (Backspace,
// Delete, Left, Right, Home, End), shows a blinking caret, and ends the edit
// on Return, on a press anywhere else (both keep the text) or on Escape (which
// puts back the text it had when the edit began); onEndEdit hears the text
// then. onValueChanged hears every change of the text, typed or set.
//
// The text shows in textComponent (with markup off), the placeholder while the
// text is empty. IntegerNumber accepts digits and one leading minus; the
// character limit counts characters, not bytes (0: no limit).
class InputField : public Selectable, public ISelectHandler, public IDeselectHandler {
public:
    enum class ContentType { Standard, IntegerNumber };

    InputField() = default;

    const std::string& text() const { return text_; }
    // Filtered by the content type and cut to the limit; the caret goes to the end.
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);

    ContentType contentType() const { return contentType_; }
    void SetContentType(ContentType type) { contentType_ = type; }
    int characterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int limit) { characterLimit_ = limit < 0 ? 0 : limit; }
    Text* textComponent() const { return textComponent_.get(); }
    void SetTextComponent(Text* text);
    Graphic* placeholder() const { return placeholder_.get(); }
    void SetPlaceholder(Graphic* placeholder);
    float caretBlinkRate() const { return caretBlinkRate_; }
    void SetCaretBlinkRate(float perSecond) { caretBlinkRate_ = perSecond; }

    bool isFocused() const { return focused_; }
    // Byte offset of the caret in the text.
    std::size_t caretPosition() const { return caret_; }
    void SetCaretPosition(std::size_t position);
    // Whether the caret shows now (it blinks while focused).
    bool caretVisible() const;

    void ActivateInputField();
    void DeactivateInputField();

    UIEvent<const std::string&>& onValueChanged() { return onValueChanged_; }
    UIEvent<const std::string&>& onEndEdit() { return onEndEdit_; }

    void OnPointerDown(PointerEventData& data) override;
    void OnSelect() override;
    void OnDeselect() override;

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnCopied(const CopyMap& map) override;

private:
    // The text with what the content type refuses left out, cut to the limit.
    std::string Filtered(const std::string& text) const;
    bool Accepts(char32_t codepoint, std::size_t at, const std::string& text) const;
    void Insert(const std::string& typed);
    void HandleKeys();
    void Replace(std::string text, bool notify);
    void EndEdit();
    void ShowText();
    void MakeCaret();

    std::string text_;
    std::string textAtActivation_;
    ContentType contentType_ = ContentType::Standard;
    int characterLimit_ = 0;
    Ref<Text> textComponent_;
    Ref<Graphic> placeholder_;
    Ref<InputCaret> caretGraphic_;
    float caretBlinkRate_ = 0.85f;
    double blinkTime_ = 0;
    std::size_t caret_ = 0;
    bool focused_ = false;
    UIEvent<const std::string&> onValueChanged_;
    UIEvent<const std::string&> onEndEdit_;
};

}  // namespace crumble
