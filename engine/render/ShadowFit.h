#pragma once
#include "engine/core/Math.h"

namespace qv {

// The orthographic view-projection a directional light shadows from: it covers what the camera sees of the
// ground from `groundY` up to `casterHeight` above it, with its borders snapped to whole texels of a map of
// `mapSize` so shadows do not crawl while the camera moves.
Mat4 FitShadowToView(const Mat4& cameraViewProjection, Vec3 lightDirection, float groundY, float casterHeight,
                     int mapSize);

}  // namespace qv
