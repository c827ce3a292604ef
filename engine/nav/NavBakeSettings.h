#pragma once
#include "engine/physics/LayerMatrix.h"

namespace qv {

class Scene;

// How a navigation mesh is baked: the agent it is made for and the voxel size.
struct NavBakeSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentMaxClimb = 0.4f;
    float agentMaxSlope = 45.0f;              // degrees
    float cellSize = 0;                       // 0: a third of the agent radius
    float cellHeight = 0;                     // 0: half the cell size
    LayerMask walkableLayers = LayerBit(20);  // the ground layer

    // Scene settings "navAgentRadius", "navAgentHeight", "navAgentMaxClimb", "navAgentMaxSlope", "navCellSize"
    // and "navCellHeight" override the defaults.
    static NavBakeSettings FromScene(const Scene& scene);
    float resolvedCellSize() const;
    bool operator==(const NavBakeSettings&) const = default;
    float resolvedCellHeight() const;
};

}  // namespace qv
