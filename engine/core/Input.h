#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace qv {

enum class Key {
    Unknown,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    Space,
    Escape,
    Enter,
    Backspace,
    Tab,
    Delete,
    Left,
    Right,
    Up,
    Down,
    LeftShift,
    LeftControl,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Count
};

enum class PadButton {
    A,
    B,
    X,
    Y,
    Back,
    Start,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Count
};
enum class PadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position{0, 0};  // screen pixels, origin at the bottom left
    Vec2 deltaPosition{0, 0};
    TouchPhase phase = TouchPhase::Began;
};

// Input state of one frame. The platform (or a test) queues events; BeginFrame applies them.
class Input {
public:
    bool GetKey(Key k) const { return held_[Index(k)]; }
    bool GetKeyDown(Key k) const { return down_[Index(k)]; }
    bool GetKeyUp(Key k) const { return up_[Index(k)]; }
    bool GetPadButton(PadButton b) const { return padHeld_[static_cast<int>(b)]; }
    bool GetPadButtonDown(PadButton b) const { return padDown_[static_cast<int>(b)]; }
    float GetPadAxis(PadAxis a) const { return padAxis_[static_cast<int>(a)]; }
    // Escape on a keyboard, Back or B on a controller (and the phone's back button).
    bool BackKeyDown() const {
        return GetKeyDown(Key::Escape) || GetPadButtonDown(PadButton::Back) || GetPadButtonDown(PadButton::B);
    }

    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& GetTouch(int index) const { return touches_.at(static_cast<std::size_t>(index)); }
    const std::vector<Touch>& touches() const { return touches_; }
    // Text typed this frame (UTF-8) and the IME composition in progress.
    const std::string& textInput() const { return text_; }
    const std::string& composition() const { return composition_; }
    // The mouse wheel's turn this frame in notches (y up: away from the player) and where the pointer was.
    Vec2 wheelDelta() const { return wheel_; }
    Vec2 wheelPosition() const { return wheelPosition_; }

    // Event queue, filled by the platform or by tests.
    void QueueKey(Key k, bool pressed);
    void QueuePadButton(PadButton b, bool pressed);
    void QueuePadAxis(PadAxis a, float value);
    void QueueTouch(int fingerId, Vec2 position, TouchPhase phase);
    void QueueText(std::string utf8);
    void QueueComposition(std::string utf8);
    void QueueWheel(Vec2 notches, Vec2 position);
    void ReleaseAll();

    // With multi-touch off, a finger that goes down while another is held is ignored.
    void SetMultiTouchEnabled(bool enabled) { multiTouchEnabled_ = enabled; }
    bool multiTouchEnabled() const { return multiTouchEnabled_; }

    // Applies the queued events; called once at the start of each frame.
    void BeginFrame();

private:
    static int Index(Key k) { return static_cast<int>(k); }
    struct Event {
        enum Type {
            KeyEvent,
            PadButtonEvent,
            PadAxisEvent,
            TouchEvent,
            TextEvent,
            CompositionEvent,
            WheelEvent
        } type = KeyEvent;
        int code = 0;
        bool pressed = false;
        float value = 0;
        Vec2 position{0, 0};
        Vec2 delta{0, 0};
        TouchPhase phase = TouchPhase::Began;
        std::string text;
    };

    static constexpr int kKeys = static_cast<int>(Key::Count);
    static constexpr int kPadButtons = static_cast<int>(PadButton::Count);
    std::array<bool, kKeys> held_{}, down_{}, up_{};
    std::array<bool, kPadButtons> padHeld_{}, padDown_{};
    std::array<float, static_cast<int>(PadAxis::Count)> padAxis_{};
    std::vector<Touch> touches_;
    std::string text_, composition_;
    Vec2 wheel_{0, 0}, wheelPosition_{0, 0};
    std::vector<Event> queue_;
    bool multiTouchEnabled_ = true;
    Event& Push(Event::Type type, int code);
};

}  // namespace qv
