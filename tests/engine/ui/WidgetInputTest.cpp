/*
 * Feeds touches, keys, typed text, IME compositions and wheel turns to UI trees built from JSON,
 * then checks the widgets' state, events and screen rectangles. Queued input takes effect at the
 * next frame, so the tests queue, step and only then look. Screen positions are pixels with y
 * growing upwards, and {640, 360} is the middle of the screen in the input tests. There one canvas
 * unit is one pixel, so a widget's edges follow from its offset and size. The last two tests
 * change the screen itself to check insets and portrait layout.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/platform/TextInput.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/VirtualJoystick.h"
#include "tests/support/EngineTest.h"

namespace qv::test {
namespace {

// Keeps no state of its own. Each test builds its tree and passes the root to Find.
class UiInputTest : public EngineTest {
protected:
    // Press and release come in separate frames, and any click has been delivered when this
    // returns. Other gestures, such as drags, are queued by hand in the tests.
    void Tap(Vec2 at, int finger = 0) {
        engine.input().QueueTouch(finger, at, TouchPhase::Began);
        Step();
        engine.input().QueueTouch(finger, at, TouchPhase::Ended);
        Step();
    }
    // The path starts below root, without the root's own name. A path that names no object gives
    // null, and the callers use most results unchecked.
    template <class T>
    T* Find(GameObject* root, const char* path) {
        Transform* t = root->transform().Find(path);
        return t ? t->gameObject().GetComponent<T>() : nullptr;
    }
};

// Two buttons on the same spot; the later sibling is drawn over the first.
constexpr const char* kOverlappedButtons = R"({
  "name": "UI", "components": [{"type": "Canvas"}], "children": [
    {"name": "Back", "components": [
      {"type": "RectTransform", "sizeDelta": [300, 200]}, {"type": "Image"}, {"type": "Button"}]},
    {"name": "Front", "components": [
      {"type": "RectTransform", "sizeDelta": [200, 100]}, {"type": "Image"}, {"type": "Button"}],
     "children": [{"name": "Label", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
      {"type": "Text", "text": "OK"}]}]}
  ]})";

TEST_F(UiInputTest, ClickOnOverlappedButtonsReachesOnlyTheTopOne) {
    GameObject* ui = InstantiateJson(kOverlappedButtons);
    ASSERT_NE(ui, nullptr);
    int back = 0, front = 0;
    Find<Button>(ui, "Back")->onClick.AddListener([&] { ++back; });
    Find<Button>(ui, "Front")->onClick.AddListener([&] { ++front; });
    Step();

    // The label fills the front button, so a press on a child counts for the button around it.
    Tap({640, 360});  // on the label inside the front button
    EXPECT_EQ(front, 1);
    EXPECT_EQ(back, 0);

    // Front ends at 640 + 100 = 740 and Back at 640 + 150 = 790, so x = 770 hits Back alone.
    Tap({640 + 130, 360});  // only the back button is there
    EXPECT_EQ(back, 1);
    EXPECT_EQ(front, 1);

    // A press that slides off before release is no click.
    engine.input().QueueTouch(0, {640, 360}, TouchPhase::Began);
    Step();
    // {100, 100} is outside both buttons, so the release does not happen where the press began.
    engine.input().QueueTouch(0, {100, 100}, TouchPhase::Moved);
    Step();
    engine.input().QueueTouch(0, {100, 100}, TouchPhase::Ended);
    Step();
    EXPECT_EQ(front, 1);

    // A disabled button swallows the tap without acting.
    Find<Button>(ui, "Front")->SetInteractable(false);
    Tap({640, 360});
    EXPECT_EQ(front, 1);
    // Still 1 from the earlier tap: the press does not fall through the disabled button to the one
    // beneath it.
    EXPECT_EQ(back, 1);
}

TEST_F(UiInputTest, PointerOverUiBlocksTheWorldOnlyOnWidgets) {
    ASSERT_NE(InstantiateJson(kOverlappedButtons), nullptr);
    Step();
    engine.input().QueueTouch(0, {640, 360}, TouchPhase::Began);
    // The second finger is inside the canvas but on no widget, and the canvas alone does not count
    // as UI.
    engine.input().QueueTouch(1, {50, 50}, TouchPhase::Began);
    Step();
    // Without a finger number the answer is true here although only one of the two fingers is on a
    // widget.
    EXPECT_TRUE(UiSystem::IsPointerOverUI());
    EXPECT_TRUE(UiSystem::IsPointerOverUI(0));
    EXPECT_FALSE(UiSystem::IsPointerOverUI(1));
    engine.input().QueueTouch(0, {640, 360}, TouchPhase::Ended);
    engine.input().QueueTouch(1, {50, 50}, TouchPhase::Ended);
    Step();
    // Code that acts on a release can therefore still tell that this one belonged to a widget. The
    // answer turns false one frame later.
    EXPECT_TRUE(UiSystem::IsPointerOverUI(0)) << "the releasing frame still belongs to the UI";
    Step();
    EXPECT_FALSE(UiSystem::IsPointerOverUI());
}

// The stick's touch area is the left half of the screen, and its fully transparent image still
// takes touches. The ring rests at 0.3 of that area, around (192, 216), far from where the test
// puts its finger. The paths to ring and knob start below the UI root, like those given to Find.
constexpr const char* kJoystick = R"({
  "name": "UI", "components": [{"type": "Canvas"}], "children": [
    {"name": "Stick", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0.5, 1], "sizeDelta": [0, 0]},
      {"type": "Image", "color": [1, 1, 1, 0]},
      {"type": "VirtualJoystick", "background": "Stick/Ring", "handle": "Stick/Ring/Knob", "radius": 100}],
     "children": [{"name": "Ring", "components": [
        {"type": "RectTransform", "anchorMin": [0.3, 0.3], "anchorMax": [0.3, 0.3], "sizeDelta": [200, 200]}],
        "children": [{"name": "Knob", "components": [{"type": "RectTransform", "sizeDelta": [80, 80]}]}]}]}
  ]})";

TEST_F(UiInputTest, JoystickDirectionFromDragAndFromKeys) {
    GameObject* ui = InstantiateJson(kJoystick);
    ASSERT_NE(ui, nullptr);
    auto* stick = Find<VirtualJoystick>(ui, "Stick");
    Step();

    engine.input().QueueTouch(0, {400, 500}, TouchPhase::Began);
    Step();
    // A touch without a drag holds the stick but gives no direction yet.
    EXPECT_TRUE(stick->isTouched());
    EXPECT_EQ(stick->direction(), Vec2(0, 0));
    const PixelRect ring = stick->background->ScreenRect();
    EXPECT_NEAR(ring.x + ring.width / 2, 400, 0.01) << "the ring jumps under the finger";
    EXPECT_NEAR(ring.y + ring.height / 2, 500, 0.01);

    // A finger position in pixels and the direction it should give.
    struct Case {
        Vec2 to;
        Vec2 expected;
    };
    // Each direction is measured from the first touch at (400, 500), not from the previous
    // position, and divided by the radius of 100. 50 to the right gives 0.5. 200 down would give
    // -2 and is held at -1. (300, 300) is about 424 long and is cut to length 1, so 0.7071 on each
    // axis.
    for (const Case& c :
         {Case{{450, 500}, {0.5f, 0}}, Case{{400, 300}, {0, -1}}, Case{{700, 800}, {0.7071f, 0.7071f}}}) {
        engine.input().QueueTouch(0, c.to, TouchPhase::Moved);
        Step();
        EXPECT_NEAR(stick->direction().x, c.expected.x, 1e-3) << c.to.x << "," << c.to.y;
        EXPECT_NEAR(stick->direction().y, c.expected.y, 1e-3) << c.to.x << "," << c.to.y;
    }
    // The knob stops at the ring's radius although the finger went further: 0.7071 * 100 = 70.71.
    EXPECT_NEAR(stick->handle->anchoredPosition.x, 70.71, 0.05);
    engine.input().QueueTouch(0, {700, 800}, TouchPhase::Ended);
    Step();
    EXPECT_FALSE(stick->isTouched());
    EXPECT_EQ(stick->direction(), Vec2(0, 0));

    // The finger is up by now, so the keys alone steer. Right and up together are also cut to
    // length 1 instead of giving (1, 1).
    engine.input().QueueKey(Key::D, true);
    engine.input().QueueKey(Key::W, true);
    Step();
    EXPECT_NEAR(stick->direction().x, 0.7071, 1e-3);
    EXPECT_NEAR(stick->direction().y, 0.7071, 1e-3);
    // Both keys are released in the same frame that tilts the pad, so only the pad counts. Half a
    // tilt stays half, as the direction is not stretched to full length.
    engine.input().QueueKey(Key::D, false);
    engine.input().QueueKey(Key::W, false);
    engine.input().QueuePadAxis(PadAxis::LeftX, -0.5f);
    Step();
    EXPECT_EQ(stick->direction(), Vec2(-0.5f, 0));
}

// A field for three characters with one child for the typed text and one for the hint. Their paths
// start below the UI root.
constexpr const char* kNameField = R"({
  "name": "UI", "components": [{"type": "Canvas"}], "children": [
    {"name": "Name", "components": [
      {"type": "RectTransform", "sizeDelta": [400, 60]}, {"type": "Image"},
      {"type": "InputField", "characterLimit": 3, "textComponent": "Name/Text", "placeholder": "Name/Hint"}],
     "children": [
      {"name": "Text", "components": [{"type": "RectTransform"}, {"type": "Text", "raycastTarget": false}]},
      {"name": "Hint", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "이름"}]}]}
  ]})";

TEST_F(UiInputTest, InputFieldTakesComposedKoreanWithinItsLimit) {
    GameObject* ui = InstantiateJson(kNameField);
    ASSERT_NE(ui, nullptr);
    auto* field = Find<InputField>(ui, "Name");
    auto* shown = Find<Text>(ui, "Name/Text");
    auto* hint = Find<Text>(ui, "Name/Hint");
    // Counts the ends of editing from the start, so the final check also proves that typing,
    // composing and backspace raise no such event.
    int ended = 0;
    field->onEndEdit.AddListener([&] { ++ended; });
    Step();
    // The hint shows while the field is empty and not being edited.
    EXPECT_TRUE(hint->enabled());

    Tap({640, 360});
    ASSERT_TRUE(field->isFocused());
    EXPECT_TRUE(TextInput::active()) << "the platform opens its IME for the field";

    // The IME composes 한 from ㅎ, 하 before committing it.
    for (const char* step : {"ㅎ", "하", "한"}) {
        // Each composition replaces the one before it. It appears in the visible text and hides
        // the hint at once, but the field's own text stays empty until the commit.
        engine.input().QueueComposition(step);
        Step();
        EXPECT_EQ(shown->text, step);
        EXPECT_EQ(field->text, "");
        EXPECT_FALSE(hint->enabled());
    }
    engine.input().QueueText("한");
    Step();
    EXPECT_EQ(field->text, "한");
    // These two syllables fill the field up to its limit, so the exclamation mark queued after
    // them is dropped. The limit does not count bytes: in UTF-8 the three syllables take nine.
    engine.input().QueueText("글날");
    engine.input().QueueText("!");
    Step();
    EXPECT_EQ(field->text, "한글날") << "three code points at most";
    EXPECT_EQ(shown->text, "한글날");

    engine.input().QueueKey(Key::Backspace, true);
    Step();
    EXPECT_EQ(field->text, "한글") << "backspace removes a whole syllable";
    // Releasing Backspace in the frame that presses Enter keeps it from being held on while the
    // editing ends.
    engine.input().QueueKey(Key::Backspace, false);
    engine.input().QueueKey(Key::Enter, true);
    Step();
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(TextInput::active());
    EXPECT_EQ(ended, 1);
}

TEST_F(UiInputTest, AnEditedFieldShowsABlinkingCaretAndTakesOneLineOfAPaste) {
    GameObject* ui = InstantiateJson(kNameField);
    ASSERT_NE(ui, nullptr);
    auto* field = Find<InputField>(ui, "Name");
    auto* shown = Find<Text>(ui, "Name/Text");
    // Zero lifts the limit of three, so the twelve characters pasted below all fit.
    field->characterLimit = 0;
    Step();
    EXPECT_FALSE(shown->caret) << "no caret before the field is edited";
    Tap({640, 360});
    ASSERT_TRUE(field->isFocused());
    EXPECT_TRUE(shown->caret);
    bool hidden = false;
    // Stops at the first frame without a caret, at most 40 frames on. Leaving the caret hidden
    // matters, because the check after the paste needs typing to bring it back.
    for (int frame = 0; frame < 40 && !hidden; ++frame) {
        Step();
        hidden = !shown->caret;
    }
    EXPECT_TRUE(hidden) << "the caret blinks";
    // One queued text with a tab and a Windows line break inside. The parts before, between and
    // after them are joined.
    engine.input().QueueText("QUOR\tVANE\r\n2026");
    Step();
    EXPECT_EQ(field->text, "QUORVANE2026") << "tabs and line breaks of a pasted text are dropped";
    EXPECT_TRUE(shown->caret) << "typing shows the caret at once";
    // Ends the editing from code, without Enter, and the caret must go as well.
    field->DeactivateInputField();
    Step();
    EXPECT_FALSE(shown->caret);
}

// Two toggles in one group, centred at x = 440 and x = 840, with A on at first, and below them a
// slider in whole steps from 0 to 10.
constexpr const char* kTabs = R"({
  "name": "UI", "components": [{"type": "Canvas"}, {"type": "ToggleGroup"}], "children": [
    {"name": "A", "components": [{"type": "RectTransform", "anchoredPosition": [-200, 0]}, {"type": "Image"},
      {"type": "Toggle", "group": "", "isOn": true}]},
    {"name": "B", "components": [{"type": "RectTransform", "anchoredPosition": [200, 0]}, {"type": "Image"},
      {"type": "Toggle", "group": ""}]},
    {"name": "Volume", "components": [{"type": "RectTransform", "anchoredPosition": [0, -200], "sizeDelta": [400, 40]},
      {"type": "Image"}, {"type": "Slider", "maxValue": 10, "wholeNumbers": true}]}
  ]})";

TEST_F(UiInputTest, ToggleGroupKeepsOneOnAndSliderFollowsTheFinger) {
    GameObject* ui = InstantiateJson(kTabs);
    ASSERT_NE(ui, nullptr);
    auto* a = Find<Toggle>(ui, "A");
    auto* b = Find<Toggle>(ui, "B");
    int changes = 0;
    // Counts changes of A only, whether it is turned on or off.
    a->onValueChanged.AddListener([&] { ++changes; });
    Step();

    // A tap would normally flip a toggle, but the group does not let its only lit one go out.
    Tap({440, 360});  // the lit tab again: nothing changes
    EXPECT_TRUE(a->isOn);
    EXPECT_EQ(changes, 0);
    // One tap turns B on and A off, and A reports its change once.
    Tap({840, 360});
    EXPECT_TRUE(b->isOn);
    EXPECT_FALSE(a->isOn);
    EXPECT_EQ(changes, 1);

    auto* volume = Find<Slider>(ui, "Volume");
    // The slider runs from 440 to 840 at a height of 360 - 200 = 160. A press at 0.72 of its
    // length gives 7.2, which becomes 7 in whole steps. The press alone sets the value, without a
    // drag.
    engine.input().QueueTouch(0, {440 + 0.72f * 400, 160}, TouchPhase::Began);
    Step();
    EXPECT_EQ(volume->value, 7);
    // The finger is now far past the slider's end, yet it still holds the slider, and the value
    // stops at the maximum.
    engine.input().QueueTouch(0, {2000, 160}, TouchPhase::Moved);
    Step();
    EXPECT_EQ(volume->value, 10);
}

// A list of 1,000 reference pixels in a 200-high view, its scroll bar beside it.
constexpr const char* kScrollList = R"({
  "name": "UI", "components": [{"type": "Canvas"}], "children": [
    {"name": "List", "components": [
      {"type": "RectTransform", "sizeDelta": [400, 200]}, {"type": "Image"},
      {"type": "ScrollRect", "content": "List/Viewport/Content", "viewport": "List/Viewport", "verticalThumb": "List/Bar/Thumb"}],
     "children": [
      {"name": "Viewport", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                                          {"type": "RectMask"}],
       "children": [{"name": "Content", "components": [
         {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0, 1], "sizeDelta": [0, 1000]}]}]},
      {"name": "Bar", "components": [{"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 1], "sizeDelta": [10, 0]}],
       "children": [{"name": "Thumb", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]}]},
    {"name": "Cover", "components": [{"type": "RectTransform", "sizeDelta": [100, 100], "anchoredPosition": [500, 0]},
                                      {"type": "Image"}]}
  ]})";

TEST_F(UiInputTest, TheMouseWheelScrollsTheListUnderThePointerAndTheThumbFollows) {
    GameObject* ui = InstantiateJson(kScrollList);
    ASSERT_NE(ui, nullptr);
    auto* list = Find<ScrollRect>(ui, "List");
    auto* thumb = Find<RectTransform>(ui, "List/Bar/Thumb");
    Step();
    // The vertical position runs from 1 at the top to 0 at the bottom, so scrolling down lowers
    // it.
    EXPECT_FLOAT_EQ(list->normalizedPosition().y, 1) << "the list starts at its top";
    // The view shows 200 of 1000, so the thumb spans 0.2 of the bar. Its size and place are set
    // through its anchors.
    EXPECT_NEAR(thumb->anchorMax.y - thumb->anchorMin.y, 0.2f, 1e-3f) << "the thumb's length is the share in view";
    EXPECT_NEAR(thumb->anchorMax.y, 1, 1e-3f);

    engine.input().QueueWheel({0, -2}, {640, 360});  // two notches toward the player: further down the list
    Step();
    const float down = list->normalizedPosition().y;
    // Two notches move the list by 120 of the 1000 - 200 = 800 it can scroll, so the position
    // falls by 0.15 to 0.85.
    EXPECT_NEAR(down, 1 - 120.0f / 800, 1e-3f) << "60 reference pixels a notch";
    // The thumb can travel only the 0.8 of the bar that it does not cover itself, so its top edge
    // falls by 0.8 * 0.15 = 0.12 to 0.88.
    EXPECT_NEAR(thumb->anchorMax.y, 1 - (1 - 0.2f) * (120.0f / 800), 1e-3f) << "the thumb moved down with it";

    // x = 1140 is the middle of the cover element, while the list ends at 840.
    engine.input().QueueWheel({0, -2}, {1140, 360});  // over another element: this list stays
    Step();
    EXPECT_FLOAT_EQ(list->normalizedPosition().y, down);
    // Fifty notches are worth 3000, far more than the 120 needed to get back to the top.
    engine.input().QueueWheel({0, 50}, {640, 360});  // far past the top: it stops there
    Step();
    EXPECT_FLOAT_EQ(list->normalizedPosition().y, 1);

    // Content that fits leaves no bar to see.
    Find<RectTransform>(ui, "List/Viewport/Content")->sizeDelta.y = 150;
    Step();
    // 150 units of content fit the view of 200. The whole bar object is switched off, not just its
    // thumb.
    EXPECT_FALSE(Find<RectTransform>(ui, "List/Bar")->gameObject().activeSelf());
}

// A button turned a quarter round: taps land where it is drawn, not where it would lie unturned.
constexpr const char* kTurnedButton = R"({
  "name": "UI", "components": [{"type": "Canvas"}], "children": [
    {"name": "Bar", "transform": {"rotation": [0, 0, 90]},
     "components": [{"type": "RectTransform", "sizeDelta": [400, 40]}, {"type": "Image"}, {"type": "Button"}]}
  ]})";

TEST_F(UiInputTest, ATurnedElementIsDrawnAndPressedWhereItTurnedTo) {
    GameObject* ui = InstantiateJson(kTurnedButton);
    ASSERT_NE(ui, nullptr);
    int clicks = 0;
    Find<Button>(ui, "Bar")->onClick.AddListener([&] { ++clicks; });
    Step();
    // Turned, the bar covers x from 620 to 660 and y from 160 to 560, so y = 510 is inside.
    // Unturned it would end at 380.
    Tap({640, 360 + 150});  // above the middle: inside the upright bar
    EXPECT_EQ(clicks, 1);
    // x = 790 lies inside the unturned bar, which would reach 840, but well outside the turned
    // one.
    Tap({640 + 150, 360});  // where the bar lay before its turn
    EXPECT_EQ(clicks, 1);

    // Draws into a list of the test's own, so the corner positions can be read without a picture.
    DrawList2D list;
    UiSystem::Get().Draw(list, {1280, 720});
    // Stops the test here if fewer than four vertices exist, as the loop below reads that many.
    ASSERT_GE(list.vertices().size(), 4u);
    // Starts the bounds inside out, so the first vertex replaces all four values.
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    // The bar has the only image in this tree, so the first four vertices are its corners. A
    // quarter turn swaps the box's width and height: 400 x 40 becomes 40 x 400.
    for (std::size_t i = 0; i < 4; ++i) {
        const Vec2 p = list.vertices()[i].position;
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x), minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    EXPECT_NEAR(maxX - minX, 40, 0.01f) << "drawn upright";
    EXPECT_NEAR(maxY - minY, 400, 0.01f) << "drawn upright";
}

// A phone's notch on the left: the corner button moves in, the backdrop still covers the whole screen.
constexpr const char* kCornerAndBackdrop = R"({
  "name": "UI", "components": [{"type": "Canvas"}], "children": [
    {"name": "Backdrop", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                                        {"type": "Image"}],
     "children": [{"name": "Corner", "components": [
       {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "sizeDelta": [100, 50]}]}]}
  ]})";

TEST_F(UiInputTest, ControlsKeepOutOfTheSafeInsetsAndBackdropsCoverThem) {
    // The new size and insets are set before the step, which lays the tree out for them. The
    // insets are shares of the screen: 0.05 * 2400 = 120 and 0.1 * 1080 = 108.
    engine.screen().width = 2400;
    engine.screen().height = 1080;
    engine.screen().safeInsets = {0.05f, 0, 0, 0.1f};  // 120 pixels on the left, 108 on top
    GameObject* ui = InstantiateJson(kCornerAndBackdrop);
    ASSERT_NE(ui, nullptr);
    Step();
    // The corner button is a child of the backdrop. The backdrop reaches the screen's edge, yet
    // its child is still placed from the edge of the safe area.
    const PixelRect corner = Find<RectTransform>(ui, "Backdrop/Corner")->ScreenRect();
    EXPECT_FLOAT_EQ(corner.x, 120);
    EXPECT_FLOAT_EQ(corner.y + corner.height, 1080 - 108);
    // The safe area is 1080 - 108 = 972 high, so the scale is 972 / 720 = 1.35 and 100 units
    // become 135 pixels.
    EXPECT_FLOAT_EQ(corner.width, 100 * 972.0f / 720) << "scaled to fit the safe area's height";
    const PixelRect backdrop = Find<RectTransform>(ui, "Backdrop")->ScreenRect();
    EXPECT_FLOAT_EQ(backdrop.x, 0);
    EXPECT_FLOAT_EQ(backdrop.width, 2400);
    EXPECT_FLOAT_EQ(backdrop.height, 1080);
}

// A portrait screen: the canvas scales from its portrait reference, an element takes the portrait fields
// it gives (the rest stay landscape) and its portrait scale grows what it holds.
constexpr const char* kPortraitPanel = R"({
  "name": "UI", "components": [{"type": "Canvas", "portraitReferenceResolution": [720, 1280]}], "children": [
    {"name": "Panel", "components": [{"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
                                      "sizeDelta": [400, 200],
                                      "portrait": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0], "scale": 1.5}}],
     "children": [{"name": "Button", "components": [
       {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "anchoredPosition": [10, 10],
        "sizeDelta": [100, 50]}]}]}
  ]})";

TEST_F(UiInputTest, APortraitScreenTakesThePortraitLayoutAndALandscapeOneKeepsItsOwn) {
    // A screen size and the rectangles expected on it, as x, y, width and height in pixels from
    // the bottom left.
    struct Case {
        int width, height;
        PixelRect panel, button;
    };
    // In the portrait case the canvas scale is 720 / 720 = 1 and the panel's own scale 1.5, so 400
    // x 200 becomes 600 x 300, centred at x = (720 - 600) / 2 = 60. The button's offset grows too:
    // 60 + 10 * 1.5 = 75. At 1440 wide the canvas scale is 2, which doubles each number.
    const Case cases[] = {
        {1280, 720, {880, 520, 400, 200}, {890, 530, 100, 50}},  // landscape: the top right corner, as before
        {720, 1280, {60, 0, 600, 300}, {75, 15, 150, 75}},       // portrait: bottom middle, half as big again
        {1440, 2560, {120, 0, 1200, 600}, {150, 30, 300, 150}},  // a larger portrait screen: twice the 720 wide one
    };
    // One tree serves all the cases, so turning the screen must change the layout of widgets that
    // already exist.
    GameObject* ui = InstantiateJson(kPortraitPanel);
    ASSERT_NE(ui, nullptr);
    for (const Case& c : cases) {
        engine.screen().width = c.width;
        engine.screen().height = c.height;
        Step();
        const PixelRect panel = Find<RectTransform>(ui, "Panel")->ScreenRect();
        const PixelRect button = Find<RectTransform>(ui, "Panel/Button")->ScreenRect();
        // Names the screen size in a failure message, since the same checks run for each case.
        const std::string shape = std::to_string(c.width) + "x" + std::to_string(c.height);
        EXPECT_FLOAT_EQ(panel.x, c.panel.x) << shape;
        EXPECT_FLOAT_EQ(panel.y, c.panel.y) << shape;
        EXPECT_FLOAT_EQ(panel.width, c.panel.width) << shape;
        EXPECT_FLOAT_EQ(panel.height, c.panel.height) << shape;
        EXPECT_FLOAT_EQ(button.x, c.button.x) << shape;
        EXPECT_FLOAT_EQ(button.y, c.button.y) << shape;
        EXPECT_FLOAT_EQ(button.width, c.button.width) << shape;
        EXPECT_FLOAT_EQ(button.height, c.button.height) << shape;
    }
}

}  // namespace
}  // namespace qv::test
