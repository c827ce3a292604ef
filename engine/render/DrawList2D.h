#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace qv {

struct Vertex2D {
    Vec2 position;  // screen pixels, origin bottom left
    Vec2 uv;
    Vec4 color;
};

// Screen rectangle in pixels (origin bottom left).
struct PixelRect {
    float x = 0, y = 0, width = 0, height = 0;
    bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
    bool Overlaps(const PixelRect& o) const {
        return x < o.x + o.width && o.x < x + width && y < o.y + o.height && o.y < y + height;
    }
};

// A turn and move of the plane 2D shapes are drawn in: a point p lands at origin + p.x * axisX + p.y * axisY.
struct Turn2D {
    Vec2 axisX{1, 0}, axisY{0, 1}, origin{0, 0};

    // A turn by `radians` counter-clockwise around `pivot`.
    static Turn2D Around(Vec2 pivot, float radians);
    Vec2 Apply(Vec2 p) const { return origin + axisX * p.x + axisY * p.y; }
    // The point that lands at `p`.
    Vec2 Invert(Vec2 p) const;
    // This turn after `inner` (inner is applied first).
    Turn2D Then(const Turn2D& inner) const;
    bool IsIdentity() const { return axisX == Vec2{1, 0} && axisY == Vec2{0, 1} && origin == Vec2{0, 0}; }
};

// Flat triangles over the 3D picture, in order, batched by texture and clip rectangle (the UI).
class DrawList2D {
public:
    struct Command {
        std::shared_ptr<Texture> texture;
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
        std::optional<PixelRect> clip;
    };

    void Clear();
    void SetClip(std::optional<PixelRect> clip) { clip_ = clip; }
    const std::optional<PixelRect>& clip() const { return clip_; }
    // Shapes added from now on are turned (rotated UI elements); the clip stays on the screen's axes.
    void SetTurn(const Turn2D& turn) { turn_ = turn; }

    void AddQuad(Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, const Vec4& color,
                 const std::shared_ptr<Texture>& texture);
    // The same picture, minus the parts where it shows nothing (a ring's hole, a disc's corners): large
    // pictures draw only the covered cells of `Texture::coverage`, so fewer pixels are blended for the
    // same result. Small ones, flipped uv ranges and plain colours draw as one quad.
    void AddPicture(Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, const Vec4& color,
                    const std::shared_ptr<Texture>& texture);
    // Pictures below this many pixels on the screen are one quad: the cells would save less than they cost.
    static constexpr float kTrimFromPixels = 48 * 48;
    // A quad with four arbitrary corners (counter-clockwise from the bottom left).
    void AddQuad(const Vertex2D (&corners)[4], const std::shared_ptr<Texture>& texture);
    void AddTriangle(const Vertex2D& a, const Vertex2D& b, const Vertex2D& c, const std::shared_ptr<Texture>& texture);

    const std::vector<Vertex2D>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    const std::vector<Command>& commands() const { return commands_; }

private:
    void Begin(const std::shared_ptr<Texture>& texture, std::uint32_t indexCount);

    std::vector<Vertex2D> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<Command> commands_;
    std::optional<PixelRect> clip_;
    Turn2D turn_;
};

}  // namespace qv
