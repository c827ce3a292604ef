/*
 * Drives keyboard, gamepad and touch input into UI trees built from JSON and checks which widget
 * holds the highlight and which buttons get clicked. A test builds its tree into the fixture's
 * shared root, attaches click counters, and runs a frame before the first input. The helpers queue
 * an input and step the engine themselves, so the highlight and the counters can be read as soon
 * as they return. Widgets are named by their path below the root, and highlights are compared by
 * pointer.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/EngineTest.h"

namespace qv::test {
namespace {

// A row of three buttons (the middle one the biggest), one button below, a slider at the top, a
// text field at the top left and a popup layer that covers them all with its own OK button.
constexpr const char* kMenu = R"({
  "name": "UI", "components": [{"type": "Canvas", "referenceResolution": [1280, 720]}], "children": [
    {"name": "Left", "components": [
      {"type": "RectTransform", "anchoredPosition": [-300, 0], "sizeDelta": [200, 80]}, {"type": "Image"}, {"type": "Button"}]},
    {"name": "Middle", "components": [
      {"type": "RectTransform", "anchoredPosition": [0, 0], "sizeDelta": [260, 120]}, {"type": "Image"}, {"type": "Button"}]},
    {"name": "Right", "components": [
      {"type": "RectTransform", "anchoredPosition": [300, 0], "sizeDelta": [200, 80]}, {"type": "Image"}, {"type": "Button"}]},
    {"name": "Below", "components": [
      {"type": "RectTransform", "anchoredPosition": [0, -220], "sizeDelta": [200, 80]}, {"type": "Image"}, {"type": "Button"}]},
    {"name": "Volume", "components": [
      {"type": "RectTransform", "anchoredPosition": [0, 250], "sizeDelta": [400, 40]}, {"type": "Image"},
      {"type": "Slider", "minValue": 0, "maxValue": 1, "value": 0.5}]},
    {"name": "Name", "components": [
      {"type": "RectTransform", "anchoredPosition": [-400, 250], "sizeDelta": [200, 60]}, {"type": "Image"},
      {"type": "InputField"}]},
    {"name": "Popup", "active": false, "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
      {"type": "Image", "color": [0, 0, 0, 0.5]}], "children": [
      {"name": "Ok", "components": [
        {"type": "RectTransform", "anchoredPosition": [0, -100], "sizeDelta": [200, 80]}, {"type": "Image"}, {"type": "Button"}]}]}
  ]})";

// A stage: a joystick over the whole screen and a pause button in the corner.
constexpr const char* kStage = R"({
  "name": "HUD", "components": [{"type": "Canvas", "referenceResolution": [1280, 720]}], "children": [
    {"name": "Joystick", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
      {"type": "Image", "color": [0, 0, 0, 0]}, {"type": "VirtualJoystick"}]},
    {"name": "Pause", "components": [
      {"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "anchoredPosition": [-60, -60], "sizeDelta": [80, 80]},
      {"type": "Image"}, {"type": "Button"}]}
  ]})";

// Holds the tree under test and the click counts, and turns one key, button or stick flick into
// whole frames.
class UiNavigatorTest : public EngineTest {
protected:
    // Press and release get a frame each, so the key is down for exactly one frame and the next
    // call with the same key is a new press.
    void Key(qv::Key key) {
        engine.input().QueueKey(key, true);
        Step();
        engine.input().QueueKey(key, false);
        Step();
    }
    void Pad(PadButton button) {
        engine.input().QueuePadButton(button, true);
        Step();
        engine.input().QueuePadButton(button, false);
        Step();
    }
    enum class Device { Keyboard, Dpad, Stick };
    // The sign of d picks the key or the D-pad button, x before y, so {1, 1} means right. Positive
    // y is up. The stick gets both values as they are.
    void Move(Device device, Vec2 d) {
        switch (device) {
            case Device::Keyboard:
                Key(d.x > 0 ? Key::Right : d.x < 0 ? Key::Left : d.y > 0 ? Key::Up : Key::Down);
                break;
            case Device::Dpad:
                Pad(d.x > 0   ? PadButton::DpadRight
                    : d.x < 0 ? PadButton::DpadLeft
                    : d.y > 0 ? PadButton::DpadUp
                              : PadButton::DpadDown);
                break;
            case Device::Stick:
                engine.input().QueuePadAxis(PadAxis::LeftX, d.x);
                engine.input().QueuePadAxis(PadAxis::LeftY, d.y);
                Step();
                // Back to rest within the call, so each Move is one flick and the next one starts
                // from the centre.
                engine.input().QueuePadAxis(PadAxis::LeftX, 0);
                engine.input().QueuePadAxis(PadAxis::LeftY, 0);
                Step();
                break;
        }
    }
    // The D-pad and the stick belong to the same pad, so both confirm with its A button.
    void Press(Device device) {
        if (device == Device::Keyboard) Key(Key::Enter);
        else Pad(PadButton::A);
    }
    // Null means that no widget is highlighted.
    Selectable* Lit() { return UiSystem::Get().navigator().current(); }
    // Looks below root, so root must be set first. A path that names no object gives null.
    template <class T = Button>
    T* At(const char* path) {
        Transform* t = root->transform().Find(path);
        return t ? t->gameObject().GetComponent<T>() : nullptr;
    }
    // Counts the button's clicks in `clicks`.
    void Clicks(const char* path) {
        // The listener keeps this pointer. Adding further paths to a std::map does not move its
        // values, but clearing the map ends them, so the button must be gone by then.
        int* n = &clicks[path];
        At(path)->onClick.AddListener([n] { ++*n; });
    }

    // Each test runs on a new fixture object, so this starts out null and is set by the test
    // itself.
    GameObject* root = nullptr;
    std::map<std::string, int> clicks;
};

TEST_F(UiNavigatorTest, ArrowsWalkTheWidgetsAndEnterPresses) {
    // The same walk must give the same result on all three devices, each starting from a new menu.
    for (Device in : {Device::Keyboard, Device::Dpad, Device::Stick}) {
        SCOPED_TRACE(static_cast<int>(in));
        if (root) GameObject::Destroy(root);
        // Drops the highlight left by the previous device, as the check below expects none before
        // the first key.
        UiSystem::Get().navigator().Clear();
        Step();
        root = InstantiateJson(kMenu);
        ASSERT_NE(root, nullptr);
        // Done after the old menu is destroyed, because its click listeners point into this map.
        clicks.clear();
        Clicks("Right");
        Step();
        EXPECT_EQ(Lit(), nullptr) << "no highlight before a key";

        // The first move only reveals the highlight, whatever its direction. Middle has the
        // largest area: 260 x 120 = 31200, against 400 x 40 = 16000 for the slider.
        Move(in, {1, 0});
        EXPECT_EQ(Lit(), At("Middle")) << "the first key shows the main button";
        Move(in, {1, 0});
        EXPECT_EQ(Lit(), At("Right"));
        Move(in, {1, 0});
        EXPECT_EQ(Lit(), At("Right")) << "nothing further right";
        Press(in);
        EXPECT_EQ(clicks["Right"], 1);
        Move(in, {-1, 0});
        Move(in, {-1, 0});
        EXPECT_EQ(Lit(), At("Left"));
        // Below is not straight under Left but 300 to its right and 220 down, and a move down
        // still finds it.
        Move(in, {0, -1});
        EXPECT_EQ(Lit(), At("Below"));
    }
}

TEST_F(UiNavigatorTest, APopupTakesTheHighlightAndReturnsIt) {
    root = InstantiateJson(kMenu);
    ASSERT_NE(root, nullptr);
    Clicks("Middle");
    Clicks("Popup/Ok");
    Step();
    // Reveals the highlight on Middle. It does not go on to Below.
    Key(Key::Down);
    ASSERT_EQ(Lit(), At("Middle"));

    // The popup is the last child and stretches over the whole canvas, so it lies on top of the
    // other widgets. The highlight moves to it without a key press.
    root->transform().Find("Popup")->gameObject().SetActive(true);
    Step();
    EXPECT_EQ(Lit(), At("Popup/Ok")) << "what the popup covers is out of reach";
    // The slider and the text field lie up and to the left, but under the popup, so neither key
    // may reach them.
    Key(Key::Up);
    Key(Key::Left);
    EXPECT_EQ(Lit(), At("Popup/Ok"));
    Key(Key::Enter);
    EXPECT_EQ(clicks["Popup/Ok"], 1);
    EXPECT_EQ(clicks["Middle"], 0);

    UiSystem::Get().navigator().Clear();  // as after a tap
    Key(Key::Enter);
    EXPECT_EQ(clicks["Popup/Ok"], 2) << "a lone button is pressed by the first Enter";

    // Hiding the popup hands the highlight back without a key press as well.
    root->transform().Find("Popup")->gameObject().SetActive(false);
    Step();
    EXPECT_EQ(Lit(), At("Middle")) << "back on the screen's main button";
}

TEST_F(UiNavigatorTest, LeftAndRightMoveAHighlightedSlider) {
    root = InstantiateJson(kMenu);
    ASSERT_NE(root, nullptr);
    Step();
    Key(Key::Up);  // the main button
    // The slider is straight above Middle. The text field is at the same height but 400 to the
    // left.
    Key(Key::Up);
    ASSERT_EQ(Lit(), At<Slider>("Volume"));
    // On the slider, left and right change the value by 0.1 instead of moving the highlight: 0.5
    // to 0.6, then two steps back to 0.4. The tolerance allows for float rounding.
    Key(Key::Right);
    EXPECT_NEAR(At<Slider>("Volume")->value, 0.6f, 1e-5f);
    Key(Key::Left);
    Key(Key::Left);
    EXPECT_NEAR(At<Slider>("Volume")->value, 0.4f, 1e-5f);
    // Up and down still navigate, so the slider does not trap the highlight.
    Key(Key::Down);
    EXPECT_EQ(Lit(), At("Middle"));
}

TEST_F(UiNavigatorTest, EnterOpensATextFieldWhoseKeysThenBelongToTheTyping) {
    root = InstantiateJson(kMenu);
    ASSERT_NE(root, nullptr);
    Step();
    Key(Key::Down);  // the main button
    // From Middle to Left, then up to the text field, which sits 250 higher and 100 further left.
    Key(Key::Left);
    Key(Key::Up);
    InputField* field = At<InputField>("Name");
    ASSERT_EQ(Lit(), field);
    Key(Key::Enter);
    ASSERT_TRUE(field->isFocused()) << "the Enter that opened the field leaves it open";
    // The text waits in the queue and arrives in the same frame as the press of Left.
    engine.input().QueueText("Kim");
    Key(Key::Left);
    EXPECT_EQ(field->text, "Kim");
    EXPECT_EQ(Lit(), field) << "arrows do not leave a field being typed into";
    // The second Enter ends the editing but keeps the highlight on the field, so Down starts from
    // there.
    Key(Key::Enter);
    EXPECT_FALSE(field->isFocused());
    Key(Key::Down);
    EXPECT_EQ(Lit(), At("Left"));
}

TEST_F(UiNavigatorTest, ATouchHidesTheHighlight) {
    root = InstantiateJson(kMenu);
    ASSERT_NE(root, nullptr);
    Step();
    Key(Key::Right);
    ASSERT_NE(Lit(), nullptr);
    // On a 1280 x 720 screen this point is (-540, -260) from the middle, where the menu has no
    // widget. A touch on empty space is enough to hide the highlight.
    engine.input().QueueTouch(0, {100, 100}, TouchPhase::Began);
    Step();
    engine.input().QueueTouch(0, {100, 100}, TouchPhase::Ended);
    Step();
    EXPECT_EQ(Lit(), nullptr);
}

TEST_F(UiNavigatorTest, AJoystickInReachKeepsTheKeysForMoving) {
    root = InstantiateJson(kStage);
    ASSERT_NE(root, nullptr);
    Clicks("Pause");
    Step();
    // The pause button is up and to the right, so these keys would head for it if they navigated.
    Key(Key::Up);
    Key(Key::Right);
    // Both confirm inputs are tried, and neither may press the only button on the stage.
    Key(Key::Enter);
    Pad(PadButton::A);
    EXPECT_EQ(Lit(), nullptr);
    EXPECT_EQ(clicks["Pause"], 0);
}

}  // namespace
}  // namespace qv::test
