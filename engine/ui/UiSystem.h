#pragma once
#include <cstdint>
#include <optional>
#include <set>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/RenderList.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiNavigator.h"

namespace qv {

class Canvas;
class Component;
class GameObject;
class Graphic;

// Lays out, draws and feeds the screen UI. Pointer input reaches the UI at the start of every frame,
// before any component updates, so game code can ask whether a finger is on the UI.
class UiSystem : public EngineSystem {
public:
    UiSystem();
    ~UiSystem() override;

    static UiSystem& Get();
    // Whether a finger (any, by default) is on a widget that catches input.
    static bool IsPointerOverUI(int fingerId = kAnyFinger);
    static constexpr int kAnyFinger = -1000;

    void OnFrameBegin() override;

    RenderList<Canvas> canvases;

    // The top-most graphic that catches input at a screen point; none over the bare world.
    Graphic* Raycast(Vec2 screenPoint);
    // Visits every graphic in drawing order with its screen rectangle and inherited tint.
    void Draw(DrawList2D& list, Vec2 screenSize);

    // The widget holding keyboard focus (a text field), if any.
    Component* focused() const { return focused_.get(); }
    void SetFocus(Component* handler);

    // The root canvases in drawing order, in a list kept for its capacity.
    const std::vector<Canvas*>& SortedCanvases();

    // The keyboard and controller highlight.
    UiNavigator& navigator() { return navigator_; }

private:
    friend class UiNavigator;
    struct Press {
        int fingerId = 0;
        Vec2 pressPosition{0, 0};
        Vec2 lastPosition{0, 0};
        Ref<Component> pressTarget;
        Ref<Component> dragTarget;
        bool dragging = false;
        bool overUi = false;
    };

    void HandleTouches();
    void Begin(int fingerId, Vec2 position);
    void Move(Press& press, Vec2 position);
    void End(Press& press, Vec2 position, bool canceled);
    Press* FindPress(int fingerId);

    std::vector<Canvas*> sortedCanvases_;
    std::vector<Press> presses_;
    std::vector<int> fingersOverUi_;
    std::set<int> lastPressOverUi_;  // presses ended this frame that began on the UI
    Ref<Component> focused_;
    UiNavigator navigator_;
    std::uint64_t overlayId_ = 0;
};

// The pointer handler of a component, if it is one.
PointerHandler* AsPointerHandler(Component* component);
// The first component on the object or above it that takes presses (or drags).
Component* FindPressHandler(GameObject* from);
Component* FindDragHandler(GameObject* from);

}  // namespace qv
