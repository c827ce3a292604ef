#pragma once

namespace qv {

// The expensive parts of drawing that a slower device can go without. Off, actors keep their soft ground
// blobs and bright things do not glow beyond their edges.
struct RenderQuality {
    bool shadowMaps = false;   // the sun casts real shadows of actors and props (the blobs are left out)
    int shadowMapSize = 1024;  // texels along each side of the shadow map
    bool bloom = false;        // bright pixels bleed light into their surroundings

    bool operator==(const RenderQuality&) const = default;
};

}  // namespace qv
