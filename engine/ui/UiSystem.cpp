/*
 * Draws the canvases and routes touches to widgets. Both walk the same sorted canvases with the
 * same layout states, so what is drawn last is also what a touch hits first. Each finger has a
 * Press, made by Begin, updated by Move and removed by End, which remembers the widgets found at
 * touch down; later events go to those even when the finger has left them. Touches are handled at
 * the start of the frame, before keyboard and controller navigation.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiTree.h"

namespace qv {

PointerHandler* AsPointerHandler(Component* component) { return dynamic_cast<PointerHandler*>(component); }

namespace {

template <class Pred>
Component* FindHandler(GameObject* from, Pred wants) {
    // Climbs from the hit object to the root and takes the first enabled handler that fits, so a
    // press on a label inside a button reaches the button. Null gives null.
    for (Transform* t = from ? &from->transform() : nullptr; t; t = t->parent())
        for (const auto& c : t->gameObject().components())
            if (PointerHandler* h = AsPointerHandler(c.get()); h && c->isActiveAndEnabled() && wants(*h))
                return c.get();
    return nullptr;
}

Vec2 ScreenSize() {
    const Screen& s = Engine::Get().screen();
    return {static_cast<float>(s.width), static_cast<float>(s.height)};
}

}  // namespace

Component* FindPressHandler(GameObject* from) {
    return FindHandler(from, [](const PointerHandler& h) { return h.HandlesPress(); });
}
Component* FindDragHandler(GameObject* from) {
    return FindHandler(from, [](const PointerHandler& h) { return h.HandlesDrag(); });
}

UiSystem::UiSystem() {
    overlayId_ = RenderSystem::Get().AddOverlay([this](DrawList2D& list, Vec2 size) { Draw(list, size); });
}

UiSystem::~UiSystem() {
    // The engine or the renderer may be absent here, so both are looked up in ways that can return
    // null.
    if (Engine* e = Engine::TryGet())
        if (RenderSystem* rs = e->FindSystem<RenderSystem>()) rs->RemoveOverlay(overlayId_);
}

UiSystem& UiSystem::Get() { return Engine::Get().GetSystem<UiSystem>(); }

// Answers from the list made by the last HandleTouches, not from a new hit test.
bool UiSystem::IsPointerOverUI(int fingerId) {
    Engine* e = Engine::TryGet();
    UiSystem* ui = e ? e->FindSystem<UiSystem>() : nullptr;
    if (!ui) return false;
    return std::any_of(ui->fingersOverUi_.begin(), ui->fingersOverUi_.end(),
                       [fingerId](int id) { return fingerId == kAnyFinger || id == fingerId; });
}

const std::vector<Canvas*>& UiSystem::SortedCanvases() {
    std::vector<Canvas*>& roots = sortedCanvases_;
    roots.clear();
    // Nested canvases are left out, since the walk of their root reaches them; listing them too
    // would visit them twice.
    for (Canvas* c : canvases.items())
        if (Canvas::RootOf(c->gameObject()) == c) roots.push_back(c);
    // The stable sort keeps canvases of equal order in their registered order, so overlapping ones
    // don't swap places between frames.
    StableSortShort(roots.begin(), roots.end(),
                    [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    return roots;
}

void UiSystem::Draw(DrawList2D& list, Vec2 screenSize) {
    const auto visit = [&](GameObject& object, const UiNodeState& state) {
        list.SetClip(state.clip);
        list.SetTurn(state.turn);
        for (const auto& c : object.components()) {
            auto* g = dynamic_cast<Graphic*>(c.get());
            if (!g || !g->enabled()) continue;
            UiDrawContext ctx{list, state.rect, state.scale, state.tint * Vec4{1, 1, 1, state.alpha}};
            g->Populate(ctx);
        }
    };
    for (Canvas* c : SortedCanvases()) WalkUi(c->gameObject(), CanvasRootState(*c, screenSize), visit, true);
    // Clip and turn stay set in the list after the last element, so they are reset before the
    // highlight is drawn over everything.
    list.SetClip(std::nullopt);
    list.SetTurn({});
    navigator_.Draw(list);
}

Graphic* UiSystem::Raycast(Vec2 point) {
    Graphic* hit = nullptr;
    const auto visit = [&](GameObject& object, const UiNodeState& state) {
        // The point is turned back into the element's unturned frame to test its rectangle, but
        // the clip is tested with the point as it is on the screen.
        if (!state.blocksRaycasts || !state.rect.Contains(state.turn.Invert(point)) ||
            (state.clip && !state.clip->Contains(point)))
            return;
        for (const auto& c : object.components())
            if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled() && g->raycastTarget) hit = g;
    };
    for (Canvas* c : SortedCanvases()) WalkUi(c->gameObject(), CanvasRootState(*c, ScreenSize()), visit, true);
    return hit;
}

void UiSystem::SetFocus(Component* handler) {
    if (focused_.get() == handler) return;
    Component* old = focused_.get();
    // The new focus is stored before the old handler is told, so OnDeselect already sees the new
    // state.
    focused_ = Ref<Component>(handler);
    if (old)
        if (PointerHandler* h = AsPointerHandler(old)) h->OnDeselect();
}

UiSystem::Press* UiSystem::FindPress(int fingerId) {
    for (Press& p : presses_)
        if (p.fingerId == fingerId) return &p;
    return nullptr;
}

void UiSystem::OnFrameBegin() {
    // Touches go first, so a focus change they cause already counts when the navigator reads the
    // keys.
    HandleTouches();
    navigator_.Update(*this, Engine::Get().input(), Time::unscaledDeltaTime());
}

void UiSystem::HandleTouches() {
    const Input& input = Engine::Get().input();
    for (const Touch& t : input.touches()) {
        switch (t.phase) {
            case TouchPhase::Began: Begin(t.fingerId, t.position); break;
            case TouchPhase::Moved:
                if (Press* p = FindPress(t.fingerId)) Move(*p, t.position);
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled: {
                // A tap shorter than a frame arrives as an end only.
                if (!FindPress(t.fingerId) && t.phase == TouchPhase::Ended) Begin(t.fingerId, t.position);
                if (Press* p = FindPress(t.fingerId)) End(*p, t.position, t.phase == TouchPhase::Canceled);
                break;
            }
            case TouchPhase::Stationary: break;
        }
    }
    // A finger is on the UI when it pressed a widget (a drag may leave it) or lies on one now.
    fingersOverUi_.clear();
    for (const Touch& t : input.touches()) {
        const Press* p = FindPress(t.fingerId);
        // A finger that ended this frame has no Press left but is still in the touch list;
        // lastPressOverUi_ keeps it counted for this one frame.
        if ((p && p->overUi) || (!p && lastPressOverUi_.count(t.fingerId)) || Raycast(t.position))
            fingersOverUi_.push_back(t.fingerId);
    }
    lastPressOverUi_.clear();
    // Presses whose touch vanished without an end (focus loss) are released.
    std::erase_if(presses_, [&](const Press& p) {
        return std::none_of(input.touches().begin(), input.touches().end(),
                            [&](const Touch& t) { return t.fingerId == p.fingerId; });
    });
}

void UiSystem::Begin(int fingerId, Vec2 position) {
    // A second start with the same finger id first cancels the old press, so there is one Press
    // per finger and no stray click.
    if (Press* old = FindPress(fingerId)) End(*old, position, true);
    Press press;
    press.fingerId = fingerId;
    press.pressPosition = press.lastPosition = position;
    Graphic* hit = Raycast(position);
    // A press that hits nothing is still stored, with both targets empty.
    press.overUi = hit != nullptr;
    GameObject* object = hit ? &hit->gameObject() : nullptr;
    press.pressTarget = Ref<Component>(FindPressHandler(object));
    press.dragTarget = Ref<Component>(FindDragHandler(object));
    // A press anywhere but on the focused field takes the keyboard focus away.
    if (focused_ && focused_ != press.pressTarget) SetFocus(nullptr);
    const PointerEvent e{fingerId, position, {0, 0}, position};
    if (Component* target = press.pressTarget.get()) AsPointerHandler(target)->OnPointerDown(e);
    // A threshold of 0, as a slider has, starts the drag at touch down, so the value jumps to the
    // finger without a move.
    if (Component* drag = press.dragTarget.get(); drag && AsPointerHandler(drag)->DragThreshold() <= 0) {
        press.dragging = true;
        AsPointerHandler(drag)->OnBeginDrag(e);
    }
    presses_.push_back(press);
}

void UiSystem::Move(Press& press, Vec2 position) {
    const PointerEvent e{press.fingerId, position, position - press.lastPosition, press.pressPosition};
    press.lastPosition = position;
    Component* drag = press.dragTarget.get();
    if (!drag) return;
    PointerHandler* h = AsPointerHandler(drag);
    // The distance is measured from where the press began, not from the last move, so slow drags
    // add up: with a threshold of 10, steps of 3 pixels in one direction start the drag at the
    // fourth.
    if (!press.dragging && glm::distance(position, press.pressPosition) >= h->DragThreshold()) {
        press.dragging = true;
        // Dragging a list by one of its buttons: the button lets go without a click.
        if (Component* target = press.pressTarget.get(); target && target != drag) {
            AsPointerHandler(target)->OnPointerUp(e, false);
            press.pressTarget.reset();
        }
        h->OnBeginDrag(e);
    }
    // The move that starts the drag also counts as its first OnDrag.
    if (press.dragging) h->OnDrag(e);
}

void UiSystem::End(Press& press, Vec2 position, bool canceled) {
    const PointerEvent e{press.fingerId, position, position - press.lastPosition, press.pressPosition};
    // The order is fixed: end of drag, release, then click. A click needs the finger to lift over
    // the widget it pressed, and a canceled touch never counts as inside.
    if (Component* drag = press.dragTarget.get(); drag && press.dragging) AsPointerHandler(drag)->OnEndDrag(e);
    if (Component* target = press.pressTarget.get()) {
        Graphic* hit = canceled ? nullptr : Raycast(position);
        const bool inside = hit && FindPressHandler(&hit->gameObject()) == target;
        PointerHandler* h = AsPointerHandler(target);
        h->OnPointerUp(e, inside);
        // The target is checked again because OnPointerUp can run code that takes the widget away.
        if (inside && press.pressTarget) h->OnPointerClick(e);
    }
    // The id is copied first because `press` is an element of the list being erased from; callers
    // must not use their reference after End.
    const int id = press.fingerId;
    if (press.overUi) lastPressOverUi_.insert(id);
    std::erase_if(presses_, [id](const Press& p) { return p.fingerId == id; });
}

}  // namespace qv
