#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/DrawList2D.h"

namespace qv {

class Input;
class Selectable;
class UiSystem;

// Lets a keyboard or a controller reach every widget a finger could press. The arrow keys, the
// d-pad and the left stick move a highlight to the nearest widget in that direction; Enter and
// the controller's A press it; left and right move a highlighted slider. A widget counts only
// when a press at its centre would reach it, so whatever a popup covers is out of reach. While an
// on-screen joystick is in reach, those keys and the stick steer it and the highlight rests. The
// first key only shows the highlight, except that a lone widget in reach is pressed at once.
class UiNavigator {
public:
    // Reads this frame's keys and pad; `realDelta` drives the stick's repeat.
    void Update(UiSystem& ui, const Input& input, float realDelta);
    // The highlight frame around the current widget.
    void Draw(DrawList2D& list) const;

    Selectable* current() const { return current_.get(); }
    void Clear() {
        current_.reset();
        navigating_ = false;
    }

    static constexpr float kStickThreshold = 0.5f;
    static constexpr float kStickRepeatSeconds = 0.3f;

private:
    struct Candidate {
        Selectable* widget = nullptr;
        PixelRect rect;
    };

    // The reachable widgets in drawing order; false when an on-screen joystick is in reach.
    bool Collect(UiSystem& ui);
    const Candidate* Find(const Selectable* widget) const;
    const Candidate* Default() const;
    const Candidate* Nearest(const Candidate& from, Vec2 direction) const;
    Vec2 ReadDirection(const Input& input, float realDelta);
    static void Click(const Candidate& target);

    Ref<Selectable> current_;
    PixelRect currentRect_;
    bool navigating_ = false;  // a key or the pad moved the highlight since the last touch
    std::vector<Candidate> candidates_;
    Vec2 stickHeld_{0, 0};
    float stickRepeat_ = 0;
};

}  // namespace qv
