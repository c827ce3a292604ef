#pragma once
#include <string>

#include "engine/core/Input.h"
#include "engine/core/Math.h"

namespace qv {
class Button;
class Component;
}  // namespace qv

// The bot's hands: a finger on the touch screen, the left stick of a game controller and the
// keyboard. Everything it does goes through the engine's input queue, so the game sees exactly what
// a person's input would give it.
class FAutoPlayFinger {
public:
    // Puts the finger down on the middle of the button now and lifts it at the next frame. False when
    // a person could not tap it now: hidden, not interactable, covered by another widget, or the finger
    // is still busy with the previous tap.
    bool Tap(qv::Button& button);
    // Presses the key now and releases it at the next frame.
    bool TapKey(qv::Key key);
    // Holds the left stick in this direction (x right, y forward), zero lets it go.
    void Steer(qv::Vec2 direction);
    // Lets go of everything (between scenes).
    void Release();
    // Finishes the taps of the previous frame; call once at the start of every bot frame.
    void Update();
    // A tap is under way or the finger rests after one.
    bool IsBusy() const { return _tapDown || _restFrames > 0; }

private:
    bool _tapDown = false;
    qv::Vec2 _tapPosition{0, 0};
    int _restFrames = 0;
    bool _keyDown = false;
    qv::Key _key = qv::Key::Unknown;
    int _keyRestFrames = 0;
    qv::Vec2 _stick{0, 0};
};

// The active button at `path` under `from` (names separated by "/"); none when it is missing or hidden.
qv::Button* FindShownButton(qv::Component* from, const std::string& path);
