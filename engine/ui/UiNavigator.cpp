#include "engine/ui/UiNavigator.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTree.h"
#include "engine/ui/VirtualJoystick.h"

namespace qv {

namespace {

Vec2 Center(const PixelRect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }

// Whether a press at the centre of the rectangle lands on `widget`.
bool Reachable(UiSystem& ui, const Component& widget, const PixelRect& rect) {
    Graphic* hit = ui.Raycast(Center(rect));
    if (!hit) return false;
    return FindPressHandler(&hit->gameObject()) == &widget || FindDragHandler(&hit->gameObject()) == &widget;
}

}  // namespace

bool UiNavigator::Collect(UiSystem& ui) {
    candidates_.clear();
    bool joystick = false;
    std::vector<Candidate> found;
    const Vec2 screen{static_cast<float>(Engine::Get().screen().width),
                      static_cast<float>(Engine::Get().screen().height)};
    const auto visit = [&](GameObject& object, const UiNodeState& state) {
        if (!state.interactable || state.rect.width <= 0 || state.rect.height <= 0) return;
        for (const auto& c : object.components()) {
            if (!c->isActiveAndEnabled()) continue;
            if (auto* stick = dynamic_cast<VirtualJoystick*>(c.get()))
                joystick = joystick || Reachable(ui, *stick, state.rect);
            else if (auto* s = dynamic_cast<Selectable*>(c.get()); s && s->IsInteractable())
                found.push_back({s, state.rect});
        }
    };
    for (Canvas* c : ui.SortedCanvases()) WalkUi(c->gameObject(), CanvasRootState(*c, screen), visit, true);
    if (joystick) return false;
    for (const Candidate& c : found)
        if (Reachable(ui, *c.widget, c.rect)) candidates_.push_back(c);
    return true;
}

const UiNavigator::Candidate* UiNavigator::Find(const Selectable* widget) const {
    for (const Candidate& c : candidates_)
        if (c.widget == widget) return &c;
    return nullptr;
}

// The biggest widget in reach is the screen's main action (the start button, a full-screen touch
// layer); among equals the first drawn.
const UiNavigator::Candidate* UiNavigator::Default() const {
    const Candidate* best = nullptr;
    for (const Candidate& c : candidates_)
        if (!best || c.rect.width * c.rect.height > best->rect.width * best->rect.height + 0.5f) best = &c;
    return best;
}

const UiNavigator::Candidate* UiNavigator::Nearest(const Candidate& from, Vec2 direction) const {
    const Vec2 origin = Center(from.rect);
    const Candidate* best = nullptr;
    float bestScore = 0;
    for (const Candidate& c : candidates_) {
        if (c.widget == from.widget) continue;
        const Vec2 offset = Center(c.rect) - origin;
        const float along = glm::dot(offset, direction);
        if (along <= 1) continue;
        // Sideways distance counts double, so a row or column is followed before a diagonal jump.
        const float score = along + 2 * glm::length(offset - along * direction);
        if (!best || score < bestScore) {
            best = &c;
            bestScore = score;
        }
    }
    return best;
}

Vec2 UiNavigator::ReadDirection(const Input& input, float realDelta) {
    if (input.GetKeyDown(Key::Up) || input.GetPadButtonDown(PadButton::DpadUp)) return {0, 1};
    if (input.GetKeyDown(Key::Down) || input.GetPadButtonDown(PadButton::DpadDown)) return {0, -1};
    if (input.GetKeyDown(Key::Left) || input.GetPadButtonDown(PadButton::DpadLeft)) return {-1, 0};
    if (input.GetKeyDown(Key::Right) || input.GetPadButtonDown(PadButton::DpadRight)) return {1, 0};
    // The stick: one step when it is pushed past the threshold, then one per repeat interval.
    const Vec2 stick{input.GetPadAxis(PadAxis::LeftX), input.GetPadAxis(PadAxis::LeftY)};
    Vec2 held{0, 0};
    if (std::abs(stick.x) >= kStickThreshold || std::abs(stick.y) >= kStickThreshold)
        held = std::abs(stick.x) > std::abs(stick.y) ? Vec2{stick.x > 0 ? 1.0f : -1.0f, 0}
                                                     : Vec2{0, stick.y > 0 ? 1.0f : -1.0f};
    if (held != stickHeld_) {
        stickHeld_ = held;
        stickRepeat_ = kStickRepeatSeconds;
        return held;
    }
    if (held == Vec2{0, 0}) return held;
    stickRepeat_ -= realDelta;
    if (stickRepeat_ > 0) return {0, 0};
    stickRepeat_ += kStickRepeatSeconds;
    return held;
}

void UiNavigator::Click(const Candidate& target) {
    const Vec2 center = Center(target.rect);
    target.widget->OnPointerClick(PointerEvent{-1, center, {0, 0}, center});
}

void UiNavigator::Update(UiSystem& ui, const Input& input, float realDelta) {
    // A finger or the mouse takes over: the highlight goes away.
    for (const Touch& t : input.touches())
        if (t.phase == TouchPhase::Began) Clear();
    // Keys belong to a text field while it is being typed into.
    if (ui.focused()) return;
    const Vec2 direction = ReadDirection(input, realDelta);
    // Space stays free for the stage's skill key.
    const bool press = input.GetKeyDown(Key::Enter) || input.GetPadButtonDown(PadButton::A);
    const bool asked = direction != Vec2{0, 0} || press;
    if (!asked && !navigating_) return;
    if (!Collect(ui)) {
        current_.reset();
        navigating_ = false;
        return;
    }
    const Candidate* at = Find(current_.get());
    if (!at) {
        // The first key only shows where the highlight starts; when its widget goes away (its
        // popup closed), the highlight moves on to what is in reach now.
        at = Default();
        current_ = at ? Ref<Selectable>(at->widget) : Ref<Selectable>();
        if (at) currentRect_ = at->rect;
        navigating_ = true;
        // A lone widget (a touch layer, a notice's OK) needs no pointing at first.
        if (press && candidates_.size() == 1) Click(*at);
        return;
    }
    if (auto* slider = dynamic_cast<Slider*>(at->widget); slider && direction.y == 0 && direction.x != 0) {
        const float step = slider->wholeNumbers ? 1.0f : (slider->maxValue - slider->minValue) / 10;
        slider->SetValue(slider->value + direction.x * step);
    } else if (direction != Vec2{0, 0}) {
        if (const Candidate* next = Nearest(*at, direction)) at = next;
        current_ = Ref<Selectable>(at->widget);
    } else if (press) {
        Click(*at);
    }
    // The press may have closed the widget's popup; the next frame finds out.
    if (current_) currentRect_ = at->rect;
}

void UiNavigator::Draw(DrawList2D& list) const {
    if (!current_ || !current_->isActiveAndEnabled()) return;
    const PixelRect& r = currentRect_;
    const float w = 4;
    const Vec4 color{1.0f, 0.84f, 0.25f, 1.0f};
    const Vec2 lo{r.x - w, r.y - w}, hi{r.x + r.width + w, r.y + r.height + w};
    list.AddQuad(lo, {hi.x, lo.y + w}, {0, 0}, {1, 1}, color, nullptr);
    list.AddQuad({lo.x, hi.y - w}, hi, {0, 0}, {1, 1}, color, nullptr);
    list.AddQuad({lo.x, lo.y + w}, {lo.x + w, hi.y - w}, {0, 0}, {1, 1}, color, nullptr);
    list.AddQuad({hi.x - w, lo.y + w}, {hi.x, hi.y - w}, {0, 0}, {1, 1}, color, nullptr);
}

}  // namespace qv
