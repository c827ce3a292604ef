/*
 * Edits a single line of text while the field holds the UI's keyboard focus. Activation takes the
 * focus and starts platform text input; Update then applies typed characters, Backspace and Enter,
 * and LateUpdate copies text, composition and caret to the visible components. Edits pass through
 * SetText, which enforces the limit and notifies listeners.
 */
#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/TextInput.h"
#include "engine/render/Utf8.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace qv {
namespace {
constexpr double kCaretBlinkSeconds = 0.53;  // shown, then hidden as long
}  // namespace

std::string InputField::Limited(const std::string& value) const {
    if (characterLimit <= 0) return value;
    return value.substr(0, Utf8Prefix(value, static_cast<std::size_t>(characterLimit)));
}

// Compares after cutting, so typing into a full field neither notifies nor restarts the blink. The
// text is stored before the listeners run, so they read the new value.
void InputField::SetText(const std::string& value) {
    const std::string limited = Limited(value);
    if (limited == text) return;
    text = limited;
    caretSince_ = Time::realtimeSinceStartup();
    onValueChanged.Invoke();
}

void InputField::ActivateInputField() {
    if (focused_ || !IsInteractable()) return;
    focused_ = true;
    activatedFrame_ = Time::frameCount();
    caretSince_ = Time::realtimeSinceStartup();
    UiSystem::Get().SetFocus(this);
    const RectTransform* rt = GetComponent<RectTransform>();
    const PixelRect r = rt ? rt->ScreenRect() : PixelRect{};
    TextInput::Begin({r.x, r.y, r.width, r.height});
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared first, so that a nested call, through OnDeselect for instance, returns at once and
    // onEndEdit fires once per edit.
    focused_ = false;
    TextInput::End();
    if (UiSystem::Get().focused() == this) UiSystem::Get().SetFocus(nullptr);
    onEndEdit.Invoke();
}

void InputField::OnPointerClick(const PointerEvent&) { ActivateInputField(); }
void InputField::OnDeselect() { DeactivateInputField(); }

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

void InputField::Update() {
    if (!focused_) return;
    const Input& input = Engine::Get().input();
    if (!input.textInput().empty()) {
        // One line of printable text: a paste may bring line breaks and tabs.
        std::string typed;
        // The cast matters where char is signed: bytes of multi-byte UTF-8 characters would be
        // negative and be dropped as control codes.
        for (char c : input.textInput())
            if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) typed += c;
        SetText(text + typed);
    }
    // During a composition, Backspace and Enter belong to the input method and must not touch the
    // committed text.
    if (input.GetKeyDown(Key::Backspace) && input.composition().empty() && !text.empty()) {
        // Shortens a copy, because SetText needs the old text to notice the change.
        std::string shorter = text;
        PopBackUtf8(shorter);
        SetText(shorter);
    }
    // The Enter that opened the field (from the keyboard highlight) does not close it again.
    if (input.GetKeyDown(Key::Enter) && input.composition().empty() && Time::frameCount() != activatedFrame_)
        DeactivateInputField();
}

void InputField::LateUpdate() {
    Selectable::LateUpdate();
    const std::string& composing = focused_ ? Engine::Get().input().composition() : std::string();
    if (Text* t = textComponent.get()) {
        // The composition shows only as far as the limit leaves room.
        std::string shown = text + composing;
        if (characterLimit > 0) shown = Limited(shown);
        t->text = shown;
        // One cycle lasts 1.06 s: 1.3 s after an edit the remainder is 0.24, below 0.53, so the
        // caret shows.
        t->caret = focused_ &&
                   std::fmod(Time::realtimeSinceStartup() - caretSince_, 2 * kCaretBlinkSeconds) < kCaretBlinkSeconds;
    }
    if (Graphic* p = placeholder.get()) p->SetEnabled(text.empty() && composing.empty());
}

}  // namespace qv
