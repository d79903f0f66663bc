/*
 * Edits one line of UTF-8 text held as bytes, with the caret kept as a byte offset into it. Typed
 * and set text passes the same character test, and every change goes through Replace, which stores
 * it, clamps the caret, refreshes the text and placeholder and then tells the listeners. Focus
 * comes from a press, a selection or a direct call; while it lasts, Update takes first Escape,
 * then the typed text, the editing keys and the line end. Start must run for the caret object to
 * be made.
 */
#include "platform/ui/InputField.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/time/Clock.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputCaret.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace crumble {
namespace {

// Bytes of the form 10xxxxxx continue a UTF-8 character and never start one.
bool Continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The byte length of the UTF-8 sequence that starts with `lead`.
std::size_t SequenceLength(char lead) {
    const auto b = static_cast<unsigned char>(lead);
    if (b < 0x80) return 1;
    if ((b >> 5) == 0x6) return 2;
    if ((b >> 4) == 0xE) return 3;
    if ((b >> 3) == 0x1E) return 4;
    // A stray continuation byte or an invalid lead counts as one byte, so the loops that step by
    // this length keep moving.
    return 1;
}

char32_t Decode(std::string_view s, std::size_t at, std::size_t length) {
    if (length == 1) return static_cast<unsigned char>(s[at]);
    // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4. For C3 A9
    // it gives 3, and (3 << 6) | 0x29 is 0xE9.
    char32_t cp = static_cast<unsigned char>(s[at]) & (0x7F >> length);
    for (std::size_t i = 1; i < length && at + i < s.size(); ++i) {
        cp = (cp << 6) | (static_cast<unsigned char>(s[at + i]) & 0x3F);
    }
    return cp;
}

std::size_t CharacterCount(std::string_view s) {
    std::size_t count = 0;
    for (const char c : s) count += Continuation(c) ? 0 : 1;
    return count;
}

// Steps back one byte, then over continuation bytes: from 3 in "aé" (61 C3 A9) it lands on 1.
std::size_t PreviousBoundary(const std::string& s, std::size_t at) {
    if (at == 0) return 0;
    --at;
    while (at > 0 && Continuation(s[at])) --at;
    return at;
}

std::size_t NextBoundary(const std::string& s, std::size_t at) {
    if (at >= s.size()) return s.size();
    return std::min(s.size(), at + SequenceLength(s[at]));
}

}  // namespace

// ---------------------------------------------------------------------------
// The text

bool InputField::Accepts(char32_t cp, std::size_t at, const std::string& text) const {
    if (cp < 0x20 || cp == 0x7F) return false;
    if (contentType_ == ContentType::Standard) return true;
    // Nothing may go before an existing minus, neither a digit nor a second minus, so the sign
    // stays first.
    const bool signFirst = !text.empty() && text[0] == '-';
    if (cp >= '0' && cp <= '9') return !(signFirst && at == 0);
    return cp == '-' && at == 0 && !signFirst;
}

std::string InputField::Filtered(const std::string& text) const {
    std::string out;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = std::min(SequenceLength(text[at]), text.size() - at);
        const bool full =
            characterLimit_ > 0 && CharacterCount(out) >= static_cast<std::size_t>(characterLimit_);
        // Each character is judged against what has been accepted so far, not against the source:
        // for integers "1-2" becomes "12" and "--5" becomes "-5".
        if (!full && Accepts(Decode(text, at, length), out.size(), out)) {
            out.append(text, at, length);
        }
        at += length;
    }
    return out;
}

void InputField::SetText(std::string text) {
    Replace(Filtered(text), true);
    // Taken from text_ after the listeners ran, as one of them may have set another text.
    caret_ = text_.size();
}

void InputField::SetTextWithoutNotify(std::string text) {
    Replace(Filtered(text), false);
    caret_ = text_.size();
}

void InputField::Replace(std::string text, bool notify) {
    const bool changed = text != text_;
    text_ = std::move(text);
    // Clamped before the listeners are called, so they find a caret that lies within the new text.
    caret_ = std::min(caret_, text_.size());
    ShowText();
    if (changed && notify) onValueChanged_.Invoke(text_);
}

void InputField::SetCaretPosition(std::size_t position) {
    position = std::min(position, text_.size());
    while (position > 0 && position < text_.size() && Continuation(text_[position])) --position;
    caret_ = position;
    // Restarting the blink shows the caret at once after a move.
    blinkTime_ = 0;
}

void InputField::Insert(const std::string& typed) {
    std::string text = text_;
    std::size_t caret = caret_;
    for (std::size_t at = 0; at < typed.size();) {
        const std::size_t length = std::min(SequenceLength(typed[at]), typed.size() - at);
        const bool full = characterLimit_ > 0 &&
                          CharacterCount(text) >= static_cast<std::size_t>(characterLimit_);
        // The working copy and its caret advance together, so typing "-3" at the start of "12"
        // gives "-312" with the caret at 2. Refused characters are skipped and the rest still go
        // in.
        if (!full && Accepts(Decode(typed, at, length), caret, text)) {
            text.insert(caret, typed, at, length);
            caret += length;
        }
        at += length;
    }
    if (text == text_) return;
    caret_ = caret;
    // The caret is already past the inserted text; Replace clamps it against the new text, not the
    // shorter old one.
    Replace(std::move(text), true);
    blinkTime_ = 0;
}

// ---------------------------------------------------------------------------
// Focus

void InputField::ActivateInputField() {
    if (focused_ || !IsInteractable()) return;
    focused_ = true;
    // Kept for Escape. The focus check above stops a repeated activation from overwriting it in
    // the middle of an edit.
    textAtActivation_ = text_;
    caret_ = text_.size();
    blinkTime_ = 0;
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the event, so a listener that deactivates the field again does not raise
    // onEndEdit twice.
    focused_ = false;
    onEndEdit_.Invoke(text_);
}

// Ends the edit before giving up the selection; a deselect that follows finds the field unfocused
// and does nothing. The selection is cleared only if it is still this object.
void InputField::EndEdit() {
    DeactivateInputField();
    EventSystem* events = EventSystem::current();
    if (events && events->currentSelectedGameObject() == &gameObject()) {
        events->SetSelectedGameObject(nullptr);
    }
}

void InputField::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (!IsInteractable()) return;
    if (EventSystem* events = EventSystem::current()) events->SetSelectedGameObject(&gameObject());
    // Gives the focus even without an event system; if selecting has already activated the field,
    // this does nothing.
    ActivateInputField();
}

void InputField::OnSelect() {
    ActivateInputField();
}

void InputField::OnDeselect() {
    DeactivateInputField();
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

bool InputField::caretVisible() const {
    if (!focused_) return false;
    if (caretBlinkRate_ <= 0) return true;
    const double period = 1.0 / caretBlinkRate_;
    // Shown for the first half of each period: at 0.85 blinks per second, about 0.59 of 1.18
    // seconds. A rate of zero or less keeps it steady.
    return std::fmod(blinkTime_, period) < period / 2;
}

// ---------------------------------------------------------------------------
// The frame

void InputField::HandleKeys() {
    if (Input::GetKeyDown(Key::Backspace) && caret_ > 0) {
        const std::size_t from = PreviousBoundary(text_, caret_);
        std::string text = text_;
        text.erase(from, caret_ - from);
        // Moved before Replace, since clamping alone would leave the caret too far right when text
        // follows it.
        caret_ = from;
        Replace(std::move(text), true);
    }
    if (Input::GetKeyDown(Key::Delete) && caret_ < text_.size()) {
        std::string text = text_;
        text.erase(caret_, NextBoundary(text_, caret_) - caret_);
        Replace(std::move(text), true);
    }
    if (Input::GetKeyDown(Key::Left)) SetCaretPosition(PreviousBoundary(text_, caret_));
    if (Input::GetKeyDown(Key::Right)) SetCaretPosition(NextBoundary(text_, caret_));
    if (Input::GetKeyDown(Key::Home)) SetCaretPosition(0);
    if (Input::GetKeyDown(Key::End)) SetCaretPosition(text_.size());
}

void InputField::Update() {
    Selectable::Update();
    if (!focused_) return;
    if (!IsInteractable()) {
        EndEdit();
        return;
    }
    if (Input::GetKeyDown(Key::Escape)) {
        // Checked ahead of the typed text, so what arrives in the same frame as Escape is dropped.
        // Replace notifies only if the text differs from the saved one.
        Replace(textAtActivation_, true);
        EndEdit();
        return;
    }
    const std::string& typed = Input::inputString();
    const std::size_t lineEnd = typed.find_first_of("\r\n");
    // Only what precedes the first line break goes in: "12\n34" inserts "12" and then ends the
    // edit. Without a break the whole string is taken.
    Insert(typed.substr(0, lineEnd));
    HandleKeys();
    if (lineEnd != std::string::npos || Input::GetKeyDown(Key::Return)) {
        EndEdit();
        return;
    }
    blinkTime_ += Time::unscaledDeltaTime();
}

// ---------------------------------------------------------------------------
// Showing

void InputField::SetTextComponent(Text* text) {
    textComponent_ = text;
    if (text) text->SetSupportRichText(false);
    ShowText();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
    placeholder_ = placeholder;
    ShowText();
}

void InputField::ShowText() {
    if (Text* shown = textComponent_.get()) shown->SetText(text_);
    if (Graphic* hint = placeholder_.get()) hint->SetEnabled(text_.empty());
}

void InputField::Start() {
    if (Text* shown = textComponent_.get()) shown->SetSupportRichText(false);
    ShowText();
    MakeCaret();
}

void InputField::MakeCaret() {
    Text* shown = textComponent_.get();
    // A caret that is already there, such as one remapped by OnCopied, is kept instead of adding a
    // second.
    if (caretGraphic_ || !shown) return;
    RectTransform* rect = RectTransform::Create("Caret", &shown->transform());
    // Anchors at opposite corners with no size delta make the caret's rectangle match the text's,
    // whatever its size.
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    rect->SetAnchoredPosition({0, 0});
    rect->gameObject().SetLayer(gameObject().layer());
    auto* caret = rect->gameObject().AddComponent<InputCaret>();
    caret->SetField(this);
    caretGraphic_ = caret;
}

void InputField::OnCopied(const CopyMap& map) {
    Selectable::OnCopied(map);
    textComponent_ = map.Remap(textComponent_);
    placeholder_ = map.Remap(placeholder_);
    caretGraphic_ = map.Remap(caretGraphic_);
}

}  // namespace crumble
