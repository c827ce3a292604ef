/*
 * Turns what one camera films of the blob shadows, sprites, texts, lines and particles into one
 * vertex list, one index list and a row of draw commands. Build walks the render system's lists in
 * stages, the Add helpers work out world-space corners, and AddQuad stores them, extending the
 * last command while texture and blending stay the same. The command counts noted after the
 * shadows and before the particles tell the backend which ranges to draw when.
 */
#include "engine/render/WorldBatch.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextLayout.h"
#include "engine/render/WorldGraphics.h"

namespace qv {

void WorldBatch::Clear() {
    vertices_.clear();
    indices_.clear();
    commands_.clear();
    shadowCommands_ = 0;
    firstParticleCommand_ = 0;
}

void WorldBatch::AddQuad(const Vec3 (&c)[4], Vec2 uvMin, Vec2 uvMax, const Vec4& color,
                         const std::shared_ptr<Texture>& texture, BlendMode blend) {
    AddQuad(c, uvMin, uvMax, color, color, texture, blend);
}

void WorldBatch::AddQuad(const Vec3 (&c)[4], Vec2 uvMin, Vec2 uvMax, const Vec4& startColor, const Vec4& endColor,
                         const std::shared_ptr<Texture>& texture, BlendMode blend) {
    // No texture becomes the shared white picture, so a command has a picture to compare and
    // untextured quads in a row can share one.
    const std::shared_ptr<Texture>& tex = texture ? texture : Texture::White();
    // Only the last command may grow, since joining an earlier one would change the drawing order:
    // textures A, B, A make three commands.
    if (commands_.empty() || commands_.back().texture != tex || commands_.back().blend != blend)
        commands_.push_back({tex, blend, static_cast<std::uint32_t>(indices_.size()), 0});
    commands_.back().indexCount += 6;
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    vertices_.push_back({c[0], uvMin, startColor});
    vertices_.push_back({c[1], {uvMax.x, uvMin.y}, startColor});
    vertices_.push_back({c[2], uvMax, endColor});
    vertices_.push_back({c[3], {uvMin.x, uvMax.y}, endColor});
    // Both triangles share the diagonal from corner 0 to corner 2, so corners must go around the
    // quad. With 4 vertices stored before, the indices are 4, 5, 6 and 4, 6, 7.
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

namespace {

struct Axes {
    Vec3 right, up;
};

Axes BillboardAxes(const Camera& camera) { return {camera.transform().right(), camera.transform().up()}; }

void AddText(WorldBatch& batch, WorldText& t, const Axes& cam) {
    if (t.text.empty()) return;
    const TextLayoutResult& layout = t.Layout();
    Fonts& fonts = Fonts::Get();
    // World units per layout pixel: a characterSize of 0.5 and a line of 50 pixels give 0.01. The
    // lower bound of 1 keeps a zero line height out of the division.
    const float unit = t.characterSize / std::max(1.0f, fonts.LineHeight(t.fontSize, t.bold));
    // The alignment value is read as a 3 by 3 grid: 4 gives column 1 and row 1, so the anchor is
    // the middle of the layout, while row 0 anchors at its full height.
    const int column = static_cast<int>(t.alignment) % 3, row = static_cast<int>(t.alignment) / 3;
    const Vec2 anchor{layout.size.x * static_cast<float>(column) / 2, layout.size.y * static_cast<float>(2 - row) / 2};
    const Transform& tr = t.transform();
    const Vec3 origin = tr.position();
    const Vec3 scale = tr.lossyScale();
    const Axes axes =
        t.billboard ? Axes{cam.right * scale.x, cam.up * scale.y} : Axes{tr.right() * scale.x, tr.up() * scale.y};
    const auto atlas = fonts.atlas();
    const auto place = [&](Vec2 p) {
        return origin + axes.right * ((p.x - anchor.x) * unit) + axes.up * ((p.y - anchor.y) * unit);
    };
    const auto emit = [&](Vec2 offset, const Vec4& color) {
        for (const PlacedGlyph& g : layout.glyphs) {
            const Vec3 corners[4] = {place(g.min + offset), place({g.max.x + offset.x, g.min.y + offset.y}),
                                     place(g.max + offset), place({g.min.x + offset.x, g.max.y + offset.y})};
            batch.AddQuad(corners, g.uvMin, g.uvMax, color, atlas, BlendMode::Transparent);
        }
    };
    // The outline is the same text drawn four times, shifted diagonally, and must come before the
    // fill so that the fill covers it. The shift is in layout pixels: 2 at font size 48, and 1 at
    // 24 or below.
    if (t.outlineColor.a > 0) {
        const float d = std::max(1.0f, static_cast<float>(t.fontSize) / 24.0f);
        for (Vec2 o : {Vec2{d, d}, Vec2{-d, d}, Vec2{d, -d}, Vec2{-d, -d}}) emit(o, t.outlineColor);
    }
    emit({0, 0}, t.color);
}

void AddSprite(WorldBatch& batch, SpriteRenderer& s, const Axes& cam) {
    const Transform& tr = s.transform();
    const Vec3 scale = tr.lossyScale();
    const Axes axes =
        s.billboard ? Axes{cam.right * scale.x, cam.up * scale.y} : Axes{tr.right() * scale.x, tr.up() * scale.y};
    const Vec3 o = tr.position();
    const Vec3 r = axes.right * (s.size.x * 0.5f), u = axes.up * (s.size.y * 0.5f);
    const Vec3 corners[4] = {o - r - u, o + r - u, o + r + u, o - r + u};
    // Mirroring swaps the u ends and leaves the corners where they are.
    const Vec2 uvMin{s.flipX ? 1.0f : 0.0f, 0}, uvMax{s.flipX ? 0.0f : 1.0f, 1};
    batch.AddQuad(corners, uvMin, uvMax, s.color, s.texture(), s.blend);
}

void AddLine(WorldBatch& batch, const LineRenderer& l, const Vec3& cameraPos) {
    if (l.positions.size() < 2) return;
    const Mat4& model = l.transform().localToWorld();
    const std::size_t n = l.positions.size();
    const auto world = [&](std::size_t i) {
        return l.useWorldSpace ? l.positions[i] : Vec3(model * Vec4(l.positions[i], 1));
    };
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const Vec3 a = world(i), b = world(i + 1);
        const Vec3 along = b - a;
        // At right angles to both the segment and the view towards its middle, which turns the
        // strip's flat side to the camera.
        Vec3 side = glm::cross(along, cameraPos - (a + b) * 0.5f);
        // A segment of no length, or one pointing straight at the camera, has no usable side, and
        // normalizing it would divide by nearly zero.
        if (glm::dot(side, side) < 1e-12f) continue;
        side = glm::normalize(side) * (l.width * 0.5f);
        // Colour follows the point number, not the distance: with three points the segments cover
        // 0 to 0.5 and 0.5 to 1.
        const float t0 = static_cast<float>(i) / static_cast<float>(n - 1);
        const float t1 = static_cast<float>(i + 1) / static_cast<float>(n - 1);
        const Vec3 corners[4] = {a - side, a + side, b + side, b - side};
        batch.AddQuad(corners, {0, 0}, {1, 1}, l.color + (l.endColor - l.color) * t0,
                      l.color + (l.endColor - l.color) * t1, nullptr, l.blend);
    }
}

void AddParticles(WorldBatch& batch, const ParticleSystem& ps, const Axes& cam, const std::shared_ptr<Texture>& dot,
                  std::shared_ptr<Texture>& texture) {
    if (ps.particles().empty()) return;
    // A picture already known by name is taken before one is loaded; if loading gives none,
    // AddQuad falls back to white.
    texture =
        ps.texture.empty() ? dot : (Texture::Find(ps.texture) ? Texture::Find(ps.texture) : Texture::Load(ps.texture));
    const bool local = ps.simulationSpace == ParticleSystem::SimulationSpace::Local;
    const Mat4& model = ps.transform().localToWorld();
    for (const ParticleSystem::Particle& p : ps.particles()) {
        // Only the centre goes through the object's matrix, so the object's scale does not change
        // the particle's size.
        const Vec3 c = local ? Vec3(model * Vec4(p.position, 1)) : p.position;
        const float h = ps.SizeAt(p) * 0.5f;
        const Vec3 r = cam.right * h, u = cam.up * h;
        const Vec3 corners[4] = {c - r - u, c + r - u, c + r + u, c - r + u};
        batch.AddQuad(corners, {0, 0}, {1, 1}, ps.ColorAt(p), texture, ps.blend);
    }
}

}  // namespace

void WorldBatch::Build(RenderSystem& system, const Camera& camera, const std::shared_ptr<Texture>& shadowTexture,
                       const std::shared_ptr<Texture>& particleTexture) {
    Clear();
    const Axes cam = BillboardAxes(camera);
    const Vec3 cameraPos = camera.transform().position();
    const auto films = [&](const Component& c) { return camera.Films(c.gameObject().layer()); };

    for (BlobShadow* s : system.shadows.items()) {
        if (!films(*s)) continue;
        const Vec3 p = s->transform().position();
        const float r = s->radius;
        // Lifted slightly so the spot does not flicker against ground at exactly that height.
        const float y = s->groundHeight + 0.01f;
        const Vec3 corners[4] = {
            {p.x - r, y, p.z - r}, {p.x + r, y, p.z - r}, {p.x + r, y, p.z + r}, {p.x - r, y, p.z + r}};
        AddQuad(corners, {0, 0}, {1, 1}, {0, 0, 0, s->opacity}, shadowTexture, BlendMode::Transparent);
    }
    shadowCommands_ = commands_.size();

    // Sprites and texts: by sorting order, then far to near.
    std::vector<Item>& items = items_;
    items.clear();
    for (SpriteRenderer* s : system.sprites.items())
        if (films(*s))
            items.push_back({s->sortingOrder, glm::distance(cameraPos, s->transform().position()), s, nullptr});
    for (WorldText* t : system.texts.items())
        if (films(*t))
            items.push_back({t->sortingOrder, glm::distance(cameraPos, t->transform().position()), nullptr, t});
    // The sorting order outweighs distance: order 0 at 1 unit is drawn before order 1 at 50 units.
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        return a.order != b.order ? a.order < b.order : a.distance > b.distance;
    });
    for (const Item& item : items) {
        if (item.sprite) AddSprite(*this, *item.sprite, cam);
        else AddText(*this, *item.text, cam);
    }
    for (LineRenderer* l : system.lines.items())
        if (films(*l)) AddLine(*this, *l, cameraPos);
    firstParticleCommand_ = commands_.size();
    std::shared_ptr<Texture> texture;
    for (ParticleSystem* ps : system.particleSystems.items())
        if (films(*ps)) AddParticles(*this, *ps, cam, particleTexture, texture);
}

}  // namespace qv
