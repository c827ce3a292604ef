#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/RenderList.h"

namespace qv {

struct ParticleBurst {
    float time = 0;  // seconds into each cycle
    int count = 10;
    static void DescribeFields(StructBuilder<ParticleBurst>& b);
};

// Emits and simulates camera-facing particles. Simulation runs with or without a GPU, so game code can
// rely on IsAlive; particles leave along the object's up axis (cone) or in every direction (sphere).
class ParticleSystem : public Component, public RenderListed {
public:
    enum class SimulationSpace { Local, World };
    enum class Shape { Cone, Sphere };

    struct Particle {
        Vec3 position;
        Vec3 velocity;
        float age = 0;
        float lifetime = 1;
    };

    float duration = 1;
    bool looping = true;
    bool playOnAwake = true;
    float startDelay = 0;
    float startLifetime = 1;
    float startSpeed = 5;
    float startSize = 0.2f;
    float endSizeScale = 1;  // size at the end of life relative to the start
    Vec4 startColor{1, 1, 1, 1};
    Vec4 endColor{1, 1, 1, 1};
    float gravity = 0;        // multiples of 9.81 downwards
    float emissionRate = 10;  // particles per second while emitting
    std::vector<ParticleBurst> bursts;
    int maxParticles = 1000;
    SimulationSpace simulationSpace = SimulationSpace::Local;
    Shape shape = Shape::Cone;
    float coneAngle = 25;      // degrees from the axis
    float shapeRadius = 0.1f;  // where particles start
    BlendMode blend = BlendMode::Additive;
    std::string texture;  // empty: soft round dots
    bool useUnscaledTime = false;

    void Play();
    // Stops emitting; particles already out live their lifetime.
    void Stop();
    void Clear() { particles_.clear(); }
    void Emit(int count);
    // Advances the simulation (the render system calls it every frame).
    void Simulate(float dt);

    bool isPlaying() const { return playing_; }
    bool isEmitting() const;
    // Emitting or with particles left.
    bool IsAlive() const { return isEmitting() || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    float SizeAt(const Particle& p) const;
    Vec4 ColorAt(const Particle& p) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    Vec3 RandomDirection();
    float Random01();

    std::vector<Particle> particles_;
    bool playing_ = false;
    float time_ = 0;  // since Play, including the start delay
    float emitDebt_ = 0;
    std::uint32_t rng_ = 0x9E3779B9u;
};

}  // namespace qv
