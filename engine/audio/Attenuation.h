#pragma once

namespace qv {

// How a positional sound fades with distance.
enum class Rolloff {
    // minDistance / distance: full up to minDistance, then inverse; it stops fading at maxDistance.
    Inverse = 0,
    // Full up to minDistance, then a straight line down to silence at maxDistance.
    Linear = 1,
};

// The gain factor (0 to 1) of a positional sound at `distance` from the listener.
float DistanceGain(Rolloff rolloff, float distance, float minDistance, float maxDistance);

}  // namespace qv
