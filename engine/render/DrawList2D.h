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

    void AddQuad(Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, const Vec4& color, const std::shared_ptr<Texture>& texture);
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
};

}  // namespace qv
