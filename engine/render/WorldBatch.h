#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace qv {

class Camera;
class RenderSystem;
class SpriteRenderer;
class WorldText;

struct Vertex3D {
    Vec3 position;
    Vec2 uv;
    Vec4 color;
};

// Camera-facing and flat world geometry of one camera (shadows, sprites, texts, lines, particles),
// built on the CPU in drawing order and batched by texture and blending.
class WorldBatch {
public:
    struct Command {
        std::shared_ptr<Texture> texture;
        BlendMode blend = BlendMode::Transparent;
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
    };

    void Clear();
    void AddQuad(const Vec3 (&corners)[4], Vec2 uvMin, Vec2 uvMax, const Vec4& color,
                 const std::shared_ptr<Texture>& texture, BlendMode blend);
    // Corner colours from the first two (start) to the last two (end) corners.
    void AddQuad(const Vec3 (&corners)[4], Vec2 uvMin, Vec2 uvMax, const Vec4& startColor, const Vec4& endColor,
                 const std::shared_ptr<Texture>& texture, BlendMode blend);

    // Everything the camera films, in this order: ground shadows, sprites and texts, lines, particles.
    void Build(RenderSystem& system, const Camera& camera, const std::shared_ptr<Texture>& shadowTexture,
               const std::shared_ptr<Texture>& particleTexture);

    const std::vector<Vertex3D>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    const std::vector<Command>& commands() const { return commands_; }
    // The number of shadow commands at the front (drawn before transparent meshes).
    std::size_t shadowCommands() const { return shadowCommands_; }
    // The index of the first particle command (the particles come last).
    std::size_t firstParticleCommand() const { return firstParticleCommand_; }

private:
    struct Item {
        int order;
        float distance;
        SpriteRenderer* sprite;
        WorldText* text;
    };

    std::vector<Item> items_;  // sprites and texts in drawing order, kept for its capacity
    std::vector<Vertex3D> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<Command> commands_;
    std::size_t shadowCommands_ = 0;
    std::size_t firstParticleCommand_ = 0;
};

}  // namespace qv
