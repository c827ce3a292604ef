/*
 * Keeps a component's enabled flag in step with its notices, and hands its routines to the
 * engine's scheduler with the component as their owner.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace qv {

Transform& Component::transform() const { return owner_->transform(); }

const std::string& Component::name() const { return owner_->name(); }

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->activeInHierarchy() && !destroyRequested_;
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before Awake, or under an inactive object, only the flag changes and no notice goes out.
    if (!awoken_ || !owner_->activeInHierarchy()) return;
    if (enabled && !enabledCalled_) {
        // Set before the call, so that a SetEnabled(false) made inside OnEnable finds the notice
        // given and answers it with OnDisable.
        enabledCalled_ = true;
        OnEnable();
    } else if (!enabled && enabledCalled_) {
        enabledCalled_ = false;
        OnDisable();
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!owner_ || !owner_->activeInHierarchy()) {
        Log::Error("A routine can't start on the inactive object \"" + (owner_ ? owner_->name() : std::string()) +
                   "\"");
        return {};
    }
    return Engine::Get().routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) {
    // An empty handle, such as a refused start returns, is ignored.
    if (handle) Engine::Get().routines().Stop(handle.id());
}

void Component::StopAllRoutines() { Engine::Get().routines().StopOwnedBy(*this); }

}  // namespace qv
