#pragma once
#include "engine/render/Mesh.h"

namespace qv {

// The ground's props, made in code: each about 1 unit across, standing on y = 0, with faceted (flat) normals
// so the light picks out their faces.
MeshData RockMesh();     // a lumpy boulder, flatter than high
MeshData CrystalMesh();  // a six-sided prism with a pointed tip, 1 high
MeshData TuftMesh();     // seven thin blades leaning outward, seen from both sides

}  // namespace qv
