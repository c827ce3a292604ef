#include "engine/render/DrawList2D.h"

#include <cmath>

namespace qv {

namespace {
bool SameClip(const std::optional<PixelRect>& a, const std::optional<PixelRect>& b) {
    if (a.has_value() != b.has_value()) return false;
    return !a || (a->x == b->x && a->y == b->y && a->width == b->width && a->height == b->height);
}
}  // namespace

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
    if (std::fabs(det) < 1e-12f) return p;
    const Vec2 d = p - origin;
    return {(d.x * axisY.y - axisY.x * d.y) / det, (axisX.x * d.y - d.x * axisX.y) / det};
}

Turn2D Turn2D::Then(const Turn2D& inner) const {
    Turn2D t;
    t.axisX = axisX * inner.axisX.x + axisY * inner.axisX.y;
    t.axisY = axisX * inner.axisY.x + axisY * inner.axisY.y;
    t.origin = Apply(inner.origin);
    return t;
}

void DrawList2D::Clear() {
    vertices_.clear();
    indices_.clear();
    commands_.clear();
    clip_.reset();
    turn_ = {};
}

void DrawList2D::Begin(const std::shared_ptr<Texture>& texture, std::uint32_t indexCount) {
    const std::shared_ptr<Texture>& tex = texture ? texture : Texture::White();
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

void DrawList2D::AddQuad(const Vertex2D (&corners)[4], const std::shared_ptr<Texture>& texture) {
    Begin(texture, 6);
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), corners, corners + 4);
    if (!turn_.IsIdentity())
        for (auto v = vertices_.end() - 4; v != vertices_.end(); ++v) v->position = turn_.Apply(v->position);
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void DrawList2D::AddTriangle(const Vertex2D& a, const Vertex2D& b, const Vertex2D& c,
                             const std::shared_ptr<Texture>& texture) {
    Begin(texture, 3);
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), {a, b, c});
    if (!turn_.IsIdentity())
        for (auto v = vertices_.end() - 3; v != vertices_.end(); ++v) v->position = turn_.Apply(v->position);
    indices_.insert(indices_.end(), {base, base + 1, base + 2});
}

}  // namespace qv
