#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace qv::modelgen {

enum class Shape { Box, Sphere, Capsule, Cylinder, Cone };

// One primitive of a model: placed by its centre (a cone by the middle of its base), rotated, and sized in
// world units (a capsule's or cylinder's height end to end, a cone's base across and its height).
struct Part {
    Shape shape;
    Vec3 position;
    Quat rotation;
    Vec3 size;
    std::string color;  // "#rrggbb" or "#rrggbbaa"
};

// The drawing vocabulary of the recipes: primitives, limbs between two points and pairs mirrored across the
// body's middle (x = 0), so a recipe reads as a description of the body.
class Sketch {
public:
    Sketch& Add(Shape shape, Vec3 position, Vec3 size, const std::string& color, Vec3 eulerDegrees = {0, 0, 0});
    Sketch& Pair(Shape shape, Vec3 position, Vec3 size, const std::string& color, Vec3 eulerDegrees = {0, 0, 0});
    // A capsule (rounded ends) from a to b, `radius` thick.
    Sketch& Limb(Vec3 a, Vec3 b, float radius, const std::string& color);
    Sketch& PairLimb(Vec3 a, Vec3 b, float radius, const std::string& color);
    // A cylinder (flat ends) from a to b.
    Sketch& Rod(Vec3 a, Vec3 b, float radius, const std::string& color);
    // A cone with its base centred on `base` and its point on `tip`.
    Sketch& Spike(Vec3 base, Vec3 tip, float radius, const std::string& color);
    Sketch& PairSpike(Vec3 base, Vec3 tip, float radius, const std::string& color);
    // Two eyes: whites and pupils looking along +z.
    Sketch& Eyes(Vec3 rightEye, float size, const std::string& white, const std::string& pupil);

    const std::vector<Part>& parts() const { return parts_; }

private:
    Sketch& Between(Shape shape, Vec3 a, Vec3 b, float radius, const std::string& color, float extra);
    std::vector<Part> parts_;
};

// A model hung on one node of a template. The parts of a body that move together and share a material
// (lit, glowing or see-through, the node's) are one model, so a monster draws as few copies as possible.
struct Piece {
    std::string model;  // the model's asset name under InGame/Model/
    Sketch sketch;
};

// Every model the game uses, by the template that shows it.
std::vector<Piece> HeroPieces();
std::vector<Piece> MonsterPieces();

}  // namespace qv::modelgen
