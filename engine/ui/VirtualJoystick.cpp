/*
 * Turns a held finger, or else keys and a controller stick, into a direction, and moves the ring
 * and knob to match. Pointer positions are in screen pixels while anchoredPosition is in canvas
 * units, so Scale() converts between them. Awake has to record the ring's resting place before the
 * first Release, which puts the ring back there.
 */
#include "engine/ui/VirtualJoystick.h"

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"

namespace qv {

float VirtualJoystick::Scale() const {
    const Canvas* c = Canvas::RootOf(gameObject());
    return c ? c->scaleFactor() : 1.0f;
}

void VirtualJoystick::Awake() {
    if (RectTransform* bg = background.get()) restPosition_ = bg->anchoredPosition;
}

void VirtualJoystick::MirrorRest() {
    RectTransform* bg = background.get();
    if (!bg) return;
    // Undo a held finger's shift first, or the mirrored shift would be stored as the new resting
    // place.
    Release();
    bg->anchorMin.x = 1 - bg->anchorMin.x;
    bg->anchorMax.x = 1 - bg->anchorMax.x;
    bg->pivot.x = 1 - bg->pivot.x;
    bg->anchoredPosition.x = -bg->anchoredPosition.x;
    restPosition_ = bg->anchoredPosition;
}

Vec2 VirtualJoystick::direction() const {
    // A held finger wins even at zero deflection, so keys cannot take over inside the dead zone.
    if (touched_) return touchDirection_;
    const Input& input = Engine::Get().input();
    if (useKeyboard) {
        Vec2 keys{0, 0};
        if (input.GetKey(Key::A) || input.GetKey(Key::Left)) keys.x -= 1;
        if (input.GetKey(Key::D) || input.GetKey(Key::Right)) keys.x += 1;
        if (input.GetKey(Key::S) || input.GetKey(Key::Down)) keys.y -= 1;
        if (input.GetKey(Key::W) || input.GetKey(Key::Up)) keys.y += 1;
        // W and D together give (1, 1), shortened to about (0.71, 0.71) so diagonals are no
        // faster. Opposite keys cancel out and fall through to the controller.
        if (keys.x != 0 || keys.y != 0) return glm::normalize(keys);
    }
    if (useGamepad) {
        Vec2 stick{input.GetPadAxis(PadAxis::LeftX), input.GetPadAxis(PadAxis::LeftY)};
        const float len = glm::length(stick);
        if (len > 1) stick /= len;
        if (len > 0) return stick;
    }
    return {0, 0};
}

void VirtualJoystick::OnPointerDown(const PointerEvent& e) {
    touched_ = true;
    origin_ = e.position;
    touchDirection_ = {0, 0};
    // The ring jumps under the finger.
    if (RectTransform* bg = background.get()) {
        const PixelRect r = bg->ScreenRect();
        const Vec2 center{r.x + r.width * bg->pivot.x, r.y + r.height * bg->pivot.y};
        // Shifts the ring's pivot point onto the finger: 60 pixels at scale 2 are 30 units.
        bg->anchoredPosition += (e.position - center) / Scale();
    }
    if (RectTransform* h = handle.get()) h->anchoredPosition = {0, 0};
}

void VirtualJoystick::OnDrag(const PointerEvent& e) {
    if (!touched_) return;
    // The floor of 1 keeps a zero radius from dividing by zero. With radius 100 and scale 2, a 100
    // pixel drag gives 0.5 and moves the knob 50 units.
    const float full = std::max(1.0f, radius * Scale());
    Vec2 d = (e.position - origin_) / full;
    const float len = glm::length(d);
    if (len > 1) d /= len;
    // The dead zone cuts off without rescaling: at 0.1, a length of 0.09 reads as zero and 0.1
    // stays 0.1. The knob still follows the finger inside it.
    touchDirection_ = len < deadZone ? Vec2{0, 0} : d;
    if (RectTransform* h = handle.get()) h->anchoredPosition = d * radius;
}

void VirtualJoystick::OnPointerUp(const PointerEvent&, bool) { Release(); }
void VirtualJoystick::OnDisable() { Release(); }

void VirtualJoystick::Release() {
    touched_ = false;
    touchDirection_ = {0, 0};
    if (RectTransform* bg = background.get()) bg->anchoredPosition = restPosition_;
    if (RectTransform* h = handle.get()) h->anchoredPosition = {0, 0};
}

}  // namespace qv
