/*
 * Turns queued device events into the input state of one frame. The Queue methods just append, and
 * BeginFrame first clears what lasts a single frame, then replays the queue in arrival order. Held
 * keys, axis values, live touches and the composition carry over between frames, while key edges,
 * text and wheel turns do not.
 */
#include "engine/core/Input.h"

#include <algorithm>

namespace qv {

// The returned reference holds until the next push, which may reallocate the queue.
Input::Event& Input::Push(Event::Type type, int code) {
    Event& e = queue_.emplace_back();
    e.type = type;
    e.code = code;
    return e;
}

void Input::QueueKey(Key k, bool pressed) { Push(Event::KeyEvent, Index(k)).pressed = pressed; }

void Input::QueuePadButton(PadButton b, bool pressed) {
    Push(Event::PadButtonEvent, static_cast<int>(b)).pressed = pressed;
}

void Input::QueuePadAxis(PadAxis a, float value) { Push(Event::PadAxisEvent, static_cast<int>(a)).value = value; }

void Input::QueueTouch(int fingerId, Vec2 position, TouchPhase phase) {
    Event& e = Push(Event::TouchEvent, fingerId);
    e.position = position;
    e.phase = phase;
}

void Input::QueueText(std::string utf8) { Push(Event::TextEvent, 0).text = std::move(utf8); }

void Input::QueueComposition(std::string utf8) { Push(Event::CompositionEvent, 0).text = std::move(utf8); }

void Input::QueueWheel(Vec2 notches, Vec2 position) {
    Event& e = Push(Event::WheelEvent, 0);
    e.delta = notches;
    e.position = position;
}

// Acts at once and leaves the queue alone, so pending events still apply at the next BeginFrame.
// No key-up edge is set, and canceled touches stay listed until that call removes them.
void Input::ReleaseAll() {
    held_.fill(false);
    padHeld_.fill(false);
    padAxis_.fill(0);
    for (Touch& t : touches_) t.phase = TouchPhase::Canceled;
}

void Input::BeginFrame() {
    down_.fill(false);
    up_.fill(false);
    padDown_.fill(false);
    text_.clear();
    wheel_ = {0, 0};
    // Touches that ended last frame disappear; the rest are stationary until they move.
    touches_.erase(
        std::remove_if(touches_.begin(), touches_.end(),
                       [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }),
        touches_.end());
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {0, 0};
    }
    for (Event& e : queue_) {
        switch (e.type) {
            case Event::KeyEvent:
                // An edge needs a change of the held state, so a repeated press gives no second
                // one. A press and release in the same frame set both edges and leave the key not
                // held.
                if (e.pressed && !held_[e.code]) down_[e.code] = true;
                if (!e.pressed && held_[e.code]) up_[e.code] = true;
                held_[e.code] = e.pressed;
                break;
            case Event::PadButtonEvent:
                if (e.pressed && !padHeld_[e.code]) padDown_[e.code] = true;
                padHeld_[e.code] = e.pressed;
                break;
            case Event::PadAxisEvent: padAxis_[e.code] = e.value; break;
            case Event::TouchEvent: {
                auto it = std::find_if(touches_.begin(), touches_.end(),
                                       [&](const Touch& t) { return t.fingerId == e.code; });
                if (it == touches_.end()) {
                    // Moves and ends of an unlisted finger are dropped, such as one refused by the
                    // next test.
                    if (e.phase != TouchPhase::Began) break;
                    if (!multiTouchEnabled_ && !touches_.empty()) break;
                    touches_.push_back({e.code, e.position, {0, 0}, TouchPhase::Began});
                } else {
                    // Several moves in a frame add up: x going 10, 14, 20 gives 4 + 6 = 10.
                    it->deltaPosition += e.position - it->position;
                    it->position = e.position;
                    // A move does not hide a touch that began this frame, but an end or cancel
                    // does replace Began.
                    if (it->phase != TouchPhase::Began || e.phase != TouchPhase::Moved) it->phase = e.phase;
                }
                break;
            }
            case Event::TextEvent:
                text_ += e.text;
                // Typed text closes the composition; a later composition event in the same queue
                // can open a new one.
                composition_.clear();
                break;
            case Event::CompositionEvent: composition_ = e.text; break;
            case Event::WheelEvent:
                wheel_ += e.delta;
                // Turns are summed, while the last event decides the position.
                wheelPosition_ = e.position;
                break;
        }
    }
    queue_.clear();
}

}  // namespace qv
