/*
 * Turns a distance into a gain after forcing the range to be positive and ordered: with range 2 to
 * 10, distance 4 gives 0.5 inverse and 0.75 linear.
 */
#include "engine/audio/Attenuation.h"

#include <algorithm>

namespace qv {

float DistanceGain(Rolloff rolloff, float distance, float minDistance, float maxDistance) {
    // The floor keeps the inverse division away from 0 / 0.
    const float near = std::max(minDistance, 1e-4f);
    const float far = std::max(maxDistance, near);
    const float d = std::clamp(distance, near, far);
    switch (rolloff) {
        case Rolloff::Linear: return far > near ? 1.0f - (d - near) / (far - near) : 1.0f;
        case Rolloff::Inverse: break;
    }
    return near / d;
}

}  // namespace qv
