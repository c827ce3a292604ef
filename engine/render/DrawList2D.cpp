/*
 * Collects textured 2D triangles in shared vertex and index arrays, with commands that each cover
 * a run of indices under one texture and clip. Quads, pictures and triangles all pass through
 * Begin, which extends the last command or opens a new one, before their vertices and indices are
 * appended. The current turn is applied to positions as they are added, while the current clip is
 * stored in the command, so changing either leaves earlier shapes as they were.
 */
#include "engine/render/DrawList2D.h"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {
bool SameClip(const std::optional<PixelRect>& a, const std::optional<PixelRect>& b) {
    if (a.has_value() != b.has_value()) return false;
    return !a || (a->x == b->x && a->y == b->y && a->width == b->width && a->height == b->height);
}
}  // namespace

// The origin is chosen so that the pivot stays in place. A quarter turn around (10, 0) has axisX
// (0, 1), axisY (-1, 0) and origin (10, -10), which takes (10, 0) back to (10, 0).
Turn2D Turn2D::Around(Vec2 pivot, float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    Turn2D t;
    t.axisX = {c, s};
    t.axisY = {-s, c};
    t.origin = pivot - t.axisX * pivot.x - t.axisY * pivot.y;
    return t;
}

Vec2 Turn2D::Invert(Vec2 p) const {
    const float det = axisX.x * axisY.y - axisY.x * axisX.y;
    // Axes that are parallel or zero have no inverse; the point comes back unchanged instead of as
    // infinities.
    if (std::fabs(det) < 1e-12f) return p;
    const Vec2 d = p - origin;
    // Cramer's rule for p = origin + axisX * x + axisY * y. With axes (2, 0) and (0, 2) and origin
    // (10, 0), the point (14, 6) gives (2, 3).
    return {(d.x * axisY.y - axisY.x * d.y) / det, (axisX.x * d.y - d.x * axisX.y) / det};
}

// The result applies inner first, then this turn. Inner's axes are directions and pass through the
// axes alone; its origin is a point and takes this turn's origin too.
Turn2D Turn2D::Then(const Turn2D& inner) const {
    Turn2D t;
    t.axisX = axisX * inner.axisX.x + axisY * inner.axisX.y;
    t.axisY = axisX * inner.axisY.x + axisY * inner.axisY.y;
    t.origin = Apply(inner.origin);
    return t;
}

// Resets the clip and turn as well, so set them again before adding shapes to the emptied list.
void DrawList2D::Clear() {
    vertices_.clear();
    indices_.clear();
    commands_.clear();
    clip_.reset();
    turn_ = {};
}

// Call it before appending the shape's indices: a new command starts at the current end of
// indices_.
void DrawList2D::Begin(const std::shared_ptr<Texture>& texture, std::uint32_t indexCount) {
    const std::shared_ptr<Texture>& tex = texture ? texture : Texture::White();
    // Only the last command may grow, because joining an earlier one would change the drawing
    // order. Textures A, A, B, A under one clip make three commands.
    if (commands_.empty() || commands_.back().texture != tex || !SameClip(commands_.back().clip, clip_))
        commands_.push_back({tex, static_cast<std::uint32_t>(indices_.size()), 0, clip_});
    commands_.back().indexCount += indexCount;
}

void DrawList2D::AddQuad(Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, const Vec4& color,
                         const std::shared_ptr<Texture>& texture) {
    const Vertex2D corners[4] = {{min, uvMin, color},
                                 {{max.x, min.y}, {uvMax.x, uvMin.y}, color},
                                 {max, uvMax, color},
                                 {{min.x, max.y}, {uvMin.x, uvMax.y}, color}};
    AddQuad(corners, texture);
}

// Draws a large picture as several quads over just the cells its texture's coverage marks, so the
// rest costs no pixels to fill.
void DrawList2D::AddPicture(Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, const Vec4& color,
                            const std::shared_ptr<Texture>& texture) {
    const bool inside = uvMin.x >= 0 && uvMin.y >= 0 && uvMax.x <= 1 && uvMax.y <= 1;
    // The grid describes a single copy of the texture, so uvs outside 0..1 cannot use it, and the
    // mapping below divides by the uv range, which must be positive. Small pictures are not worth
    // splitting.
    if (!texture || !inside || uvMin.x >= uvMax.x || uvMin.y >= uvMax.y ||
        (max.x - min.x) * (max.y - min.y) < kTrimFromPixels) {
        AddQuad(min, max, uvMin, uvMax, color, texture);
        return;
    }
    constexpr int n = Texture::kCoverageCells;
    const Texture::CoverageRows& rows = texture->coverage();
    // The cells the uv range touches, and the screen position of a uv coordinate (the same for shared edges).
    const auto cells = [](float lo, float hi) {
        // ceil - 1 keeps a range that ends on a cell edge out of the next cell: if n were 8, 0.25
        // to 0.5 would give cells 2 to 3.
        return std::pair{std::clamp(static_cast<int>(std::floor(lo * n)), 0, n - 1),
                         std::clamp(static_cast<int>(std::ceil(hi * n)) - 1, 0, n - 1)};
    };
    const auto [cx0, cx1] = cells(uvMin.x, uvMax.x);
    const auto [cy0, cy1] = cells(uvMin.y, uvMax.y);
    // Clamping cuts the outer cells to the requested uvs, so the quads never reach past the
    // picture's own rectangle.
    const auto edgeU = [&](int cell) { return std::clamp(static_cast<float>(cell) / n, uvMin.x, uvMax.x); };
    const auto edgeV = [&](int cell) { return std::clamp(static_cast<float>(cell) / n, uvMin.y, uvMax.y); };
    const auto x = [&](float u) { return min.x + (u - uvMin.x) / (uvMax.x - uvMin.x) * (max.x - min.x); };
    const auto y = [&](float v) { return min.y + (v - uvMin.y) / (uvMax.y - uvMin.y) * (max.y - min.y); };
    const auto mask = [&](int cy) {
        // Sets bits cx0 to cx1: for 2 to 4, 0b11111 without 0b00011 leaves 0b11100. The shift
        // needs cx1 + 1 to stay below the bit width of unsigned.
        const unsigned inRange = ((1u << (cx1 + 1)) - 1) & ~((1u << cx0) - 1);
        return rows[static_cast<std::size_t>(cy)] & inRange;
    };
    // Rows with the same cells merge into one band; each band draws its runs of covered cells.
    for (int cy = cy0; cy <= cy1;) {
        const unsigned bits = mask(cy);
        int end = cy + 1;
        while (end <= cy1 && mask(end) == bits) ++end;
        const float v0 = edgeV(cy), v1 = edgeV(end);
        for (int cx = cx0; cx <= cx1;) {
            if (!(bits & (1u << cx))) {
                ++cx;
                continue;
            }
            // Bits 0b1101 give two quads, one for cell 0 and one for cells 2 to 3; a band without
            // bits adds none.
            int runEnd = cx + 1;
            while (runEnd <= cx1 && (bits & (1u << runEnd))) ++runEnd;
            const float u0 = edgeU(cx), u1 = edgeU(runEnd);
            AddQuad({x(u0), y(v0)}, {x(u1), y(v1)}, {u0, v0}, {u1, v1}, color, texture);
            cx = runEnd;
        }
        cy = end;
    }
}

void DrawList2D::AddQuad(const Vertex2D (&corners)[4], const std::shared_ptr<Texture>& texture) {
    Begin(texture, 6);
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), corners, corners + 4);
    // Turns just the four vertices added above; the earlier ones already had the turn that was
    // current when they came in.
    if (!turn_.IsIdentity())
        for (auto v = vertices_.end() - 4; v != vertices_.end(); ++v) v->position = turn_.Apply(v->position);
    // Two triangles share the diagonal from corner 0 to corner 2, so the corners must go round the
    // outline. With 8 vertices stored before, the indices are 8, 9, 10, 8, 10, 11.
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void DrawList2D::AddTriangle(const Vertex2D& a, const Vertex2D& b, const Vertex2D& c,
                             const std::shared_ptr<Texture>& texture) {
    Begin(texture, 3);
    // Read before the insert, so that the indices name the new vertices.
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), {a, b, c});
    if (!turn_.IsIdentity())
        for (auto v = vertices_.end() - 3; v != vertices_.end(); ++v) v->position = turn_.Apply(v->position);
    indices_.insert(indices_.end(), {base, base + 1, base + 2});
}

}  // namespace qv
