/*
 * Interpolates a shake's strength between keys, which must be in ascending time; the default pair
 * gives 1 - 0.25 = 0.75 at time 0.25.
 */
#include "game/actors/FCameraShakeData.h"

float FShakeCurve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    if (time <= keys.front().x) return keys.front().y;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const qv::Vec2& a = keys[i - 1];
        const qv::Vec2& b = keys[i];
        if (time > b.x) continue;
        const float span = b.x - a.x;
        return span > 0 ? a.y + (b.y - a.y) * (time - a.x) / span : b.y;
    }
    return keys.back().y;
}
