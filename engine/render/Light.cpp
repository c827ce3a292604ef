/*
 * Each light adds itself to the end of the render system's list when enabled and leaves it when
 * disabled, so the last entry is the one in use.
 */
#include "engine/render/Light.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"

namespace qv {

void Light::OnEnable() { RenderSystem::Get().lights.push_back(this); }
void Light::OnDisable() { std::erase(RenderSystem::Get().lights, this); }

Light* Light::active() {
    Engine* engine = Engine::TryGet();
    // Without an engine, a render system or an enabled light the answer is null, which callers
    // must handle.
    RenderSystem* rs = engine ? engine->FindSystem<RenderSystem>() : nullptr;
    return rs && !rs->lights.empty() ? rs->lights.back() : nullptr;
}

Vec3 Light::Direction() const { return glm::normalize(transform().forward()); }

}  // namespace qv
