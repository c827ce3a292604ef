/*
 * Turns a scene's number settings into bake settings and works out the voxel sizes left at 0, so a
 * scene names just the values it changes.
 */
#include "engine/nav/NavBakeSettings.h"

#include <algorithm>

#include "engine/core/Scene.h"

namespace qv {

NavBakeSettings NavBakeSettings::FromScene(const Scene& scene) {
    NavBakeSettings s;
    auto read = [&](const char* key, float& into) {
        // A missing, zero or negative setting keeps the default.
        if (auto v = scene.NumberSetting(key); v && *v > 0) into = static_cast<float>(*v);
    };
    read("navAgentRadius", s.agentRadius);
    read("navAgentHeight", s.agentHeight);
    read("navAgentMaxClimb", s.agentMaxClimb);
    read("navAgentMaxSlope", s.agentMaxSlope);
    read("navCellSize", s.cellSize);
    read("navCellHeight", s.cellHeight);
    return s;
}

float NavBakeSettings::resolvedCellSize() const {
    return cellSize > 0 ? cellSize : std::clamp(agentRadius / 3.0f, 0.05f, 0.3f);
}

// The default radius 0.5 gives cells of about 0.167, so a height of about 0.083.
float NavBakeSettings::resolvedCellHeight() const {
    return cellHeight > 0 ? cellHeight : std::clamp(resolvedCellSize() * 0.5f, 0.02f, 0.2f);
}

}  // namespace qv
