/*
 * Turns the bot's decisions into queued touch, key and stick events. Tap and TapKey queue only the
 * press and remember it; the next Update queues the matching release and starts a rest, during
 * which another press of the same sort is refused. Steer has no such cycle: a direction stands
 * until a different one is given.
 */
#include "game/autoplay/FAutoPlayFinger.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"

namespace {
constexpr int kFingerId = 1;
// Frames between lifting the finger and the next tap: the lift must reach the screen on its own.
constexpr int kRestFrames = 3;
}  // namespace

bool FAutoPlayFinger::Tap(qv::Button& button) {
    if (IsBusy() || !button.isActiveAndEnabled() || !button.IsInteractable()) return false;
    const qv::RectTransform* rect = button.gameObject().GetComponent<qv::RectTransform>();
    if (!rect) return false;
    const qv::PixelRect screen = rect->ScreenRect();
    const qv::Vec2 middle{screen.x + screen.width * 0.5f, screen.y + screen.height * 0.5f};
    // Only what is on top at that point takes the touch: a fade or another popup covers the button.
    qv::Graphic* hit = qv::UiSystem::Get().Raycast(middle);
    // The handler found from the hit graphic is compared, not the graphic itself, which need not
    // sit on the button's own object.
    if (!hit || qv::FindPressHandler(&hit->gameObject()) != &button) return false;
    qv::Engine::Get().input().QueueTouch(kFingerId, middle, qv::TouchPhase::Began);
    _tapDown = true;
    _tapPosition = middle;
    return true;
}

bool FAutoPlayFinger::TapKey(qv::Key key) {
    if (_keyDown || _keyRestFrames > 0) return false;
    qv::Engine::Get().input().QueueKey(key, true);
    _keyDown = true;
    _key = key;
    return true;
}

void FAutoPlayFinger::Steer(qv::Vec2 direction) {
    if (direction == _stick) return;
    qv::Input& input = qv::Engine::Get().input();
    input.QueuePadAxis(qv::PadAxis::LeftX, direction.x);
    input.QueuePadAxis(qv::PadAxis::LeftY, direction.y);
    _stick = direction;
}

void FAutoPlayFinger::Update() {
    qv::Input& input = qv::Engine::Get().input();
    // Counting down before the lift keeps a new rest whole: the lift sets 3, the next three calls
    // make it 2, 1, 0, and then Tap can succeed again.
    if (_restFrames > 0) --_restFrames;
    if (_tapDown) {
        // Lifts at the stored point, as the button may have moved or gone since.
        input.QueueTouch(kFingerId, _tapPosition, qv::TouchPhase::Ended);
        _tapDown = false;
        _restFrames = kRestFrames;
    }
    if (_keyRestFrames > 0) --_keyRestFrames;
    if (_keyDown) {
        input.QueueKey(_key, false);
        _keyDown = false;
        _keyRestFrames = kRestFrames;
    }
}

void FAutoPlayFinger::Release() {
    // Releases go out at once, but their rest still runs down through later Updates.
    Update();
    Steer({0, 0});
}

qv::Button* FindShownButton(qv::Component* from, const std::string& path) {
    if (!from) return nullptr;
    qv::Transform* found = from->gameObject().transform().Find(path);
    if (!found || !found->gameObject().activeInHierarchy()) return nullptr;
    return found->gameObject().GetComponent<qv::Button>();
}
