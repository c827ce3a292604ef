/*
 * Finds where the line from a start point toward a target meets an inset rectangle, and picks the
 * arrow glyph nearest to that line's direction. Both results come from one direction vector, so
 * they agree.
 */
#include "game/screens/FEdgePointer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace {

// Counter-clockwise from the right, a glyph per 45 degrees.
constexpr std::array<std::string_view, 8> Arrows = {"→", "↗", "↑", "↖", "←", "↙", "↓", "↘"};

}  // namespace

FEdgePointer PlaceEdgePointer(qv::Vec2 screenSize, qv::Vec2 from, qv::Vec2 to, float margin) {
    const float w = std::max(screenSize.x, 1.0f);
    const float h = std::max(screenSize.y, 1.0f);
    const qv::Vec2 low{margin * w, margin * h};
    const qv::Vec2 high{(1 - margin) * w, (1 - margin) * h};
    const qv::Vec2 start{std::clamp(from.x, low.x, high.x), std::clamp(from.y, low.y, high.y)};
    qv::Vec2 direction = to - start;
    // With no direction, no side would limit reach and it would stay at the float maximum;
    // straight up stands in.
    if (direction.x == 0 && direction.y == 0) direction = {0, 1};
    // Walk from the start along the direction until the first side of the inset rectangle.
    float reach = std::numeric_limits<float>::max();
    if (direction.x > 0) reach = std::min(reach, (high.x - start.x) / direction.x);
    if (direction.x < 0) reach = std::min(reach, (low.x - start.x) / direction.x);
    if (direction.y > 0) reach = std::min(reach, (high.y - start.y) / direction.y);
    if (direction.y < 0) reach = std::min(reach, (low.y - start.y) / direction.y);
    // On a 1000x500 screen with margin 0.1, going from (500,250) to (1500,250) gives reach
    // 400/1000 = 0.4 and edge (900,250), so the anchor is (0.9,0.5).
    const qv::Vec2 edge = start + direction * reach;
    const float angle = std::atan2(direction.y, direction.x);
    // The rounded angle runs from -4 to 4 and the mask wraps it into 0..7: -1 becomes 7 (↘), while
    // -4 and 4 both give 4 (←).
    const int sector = static_cast<int>(std::lround(angle / (std::acos(-1.0f) / 4))) & 7;
    return {{edge.x / w, edge.y / h}, Arrows[static_cast<std::size_t>(sector)]};
}

bool IsOnScreen(qv::Vec2 screenSize, const qv::Vec3& screenPoint) {
    return screenPoint.z > 0 && screenPoint.x >= 0 && screenPoint.y >= 0 && screenPoint.x <= screenSize.x &&
           screenPoint.y <= screenSize.y;
}
