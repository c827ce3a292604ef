#pragma once
#include <cstdint>
#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace qv {

// A one-line text entry. A tap focuses it and opens the platform's text input (with the IME, so Hangul
// can be composed); the composition shows while it is typed and joins the text when committed. A pasted
// text arrives as typed text; a blinking caret marks the end while the field is edited.
class InputField : public Selectable {
public:
    std::string text;
    int characterLimit = 0;  // code points; 0 for none
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;  // shown while empty
    ActionList onValueChanged;
    ActionList onEndEdit;

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();
    // Replaces the text (cut to the limit) and notifies when it changed.
    void SetText(const std::string& value);

    void OnPointerClick(const PointerEvent& e) override;
    void OnDeselect() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    std::string Limited(const std::string& value) const;
    bool focused_ = false;
    std::uint64_t activatedFrame_ = 0;
    double caretSince_ = 0;  // the caret blinks from the last edit on, so it shows while typing
};

}  // namespace qv
