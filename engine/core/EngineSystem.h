#pragma once
#include <string>

namespace qv {

class Scene;

// A subsystem that runs inside the frame loop (physics, navigation, animation, rendering, audio).
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void OnFrameBegin() {}
    // After the components' fixed updates of one fixed step.
    virtual void OnFixedStep() {}
    // After the components' updates, before the routines.
    virtual void OnAfterUpdate() {}
    // After the components' late updates.
    virtual void OnAfterLateUpdate() {}
    virtual void OnRender() {}
    virtual void OnSceneActivated(Scene& /*scene*/) {}
    virtual void OnEndOfFrame() {}
};

// The machine the engine runs on: window, events, clock. The headless platform does nothing.
class Platform {
public:
    virtual ~Platform() = default;
    virtual bool IsHeadless() const { return true; }
    // Pumps window events into the engine's input and screen; false when the user closed the window.
    virtual bool PollEvents() { return true; }
    virtual void Present() {}
    // Hands a link (a web or store page) to the system; false when nothing could open it.
    virtual bool OpenURL(const std::string& /*url*/) { return false; }
};

}  // namespace qv
