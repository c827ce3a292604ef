#pragma once
// Recast baking; only the navigation module's own sources include this header.
#include <DetourNavMesh.h>

#include <memory>
#include <string>

#include "engine/nav/NavBakeSettings.h"
#include "engine/nav/NavGeometry.h"

namespace qv {

struct NavMeshDeleter {
    void operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
};
using NavMeshPtr = std::unique_ptr<dtNavMesh, NavMeshDeleter>;

// Bakes one navigation mesh tile over the whole geometry; none (with the reason in `error`) when it fails
// or nothing is walkable.
NavMeshPtr BuildNavMesh(const NavGeometry& geometry, const NavBakeSettings& settings, std::string& error);

}  // namespace qv
