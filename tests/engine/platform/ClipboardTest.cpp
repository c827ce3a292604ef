/*
 * Checks that the paste shortcuts reach a text field through the real event path. The test fills
 * the SDL clipboard and queues key events, and Step lets the engine handle them. Text is expected
 * to arrive only while the field is being edited.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/ui/InputField.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/GlTest.h"

namespace qv::test {
namespace {

class ClipboardGlTest : public GlTest {};

constexpr const char* kField = R"({
  "name": "UI", "components": [{"type": "Canvas"}], "children": [
    {"name": "Code", "components": [
      {"type": "RectTransform", "sizeDelta": [400, 60]}, {"type": "Image"},
      {"type": "InputField", "textComponent": "Code/Text"}],
     "children": [{"name": "Text", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]}
  ]})";

void PressKey(SDL_Keycode key, SDL_Scancode code, Uint16 modifiers) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    // SDL's keysym takes the scancode first, then the keycode, the reverse of this function's
    // parameters.
    e.key.keysym = {code, key, modifiers, 0};
    SDL_PushEvent(&e);
    // SDL_PushEvent copies the event, so the same struct can be reused for the release.
    e.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    SDL_PushEvent(&e);
}

TEST_F(ClipboardGlTest, CtrlVAndShiftInsertPasteIntoTheFieldBeingEdited) {
    GameObject* ui = InstantiateJson(kField);
    ASSERT_NE(ui, nullptr);
    auto* field = ui->transform().Find("Code")->gameObject().GetComponent<InputField>();
    ASSERT_EQ(SDL_SetClipboardText("QUORVANE"), 0) << SDL_GetError();

    PressKey(SDLK_v, SDL_SCANCODE_V, KMOD_LCTRL);
    Step();
    EXPECT_EQ(field->text, "") << "nothing is pasted while no field is edited";

    field->ActivateInputField();
    Step();
    PressKey(SDLK_v, SDL_SCANCODE_V, KMOD_LCTRL);
    Step();
    EXPECT_EQ(field->text, "QUORVANE");
    // The second paste adds to the first instead of replacing it.
    PressKey(SDLK_INSERT, SDL_SCANCODE_INSERT, KMOD_LSHIFT);
    Step();
    EXPECT_EQ(field->text, "QUORVANEQUORVANE");
}

}  // namespace
}  // namespace qv::test
