/*
 * Simulates particles step by step on the CPU. Simulate first ages and moves the particles that
 * are out, then, while playing, finds the part of the step that lies inside the emitting time and
 * turns it into new ones: the steady rate through a fractional debt, bursts by the moments passed.
 * Because emission comes last, particles made there first move in the next step. Size and colour
 * are not stored but worked out from a particle's age when asked for.
 */
#include "engine/render/ParticleSystem.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"

namespace qv {

void ParticleBurst::DescribeFields(StructBuilder<ParticleBurst>& b) {
    b.Field("time", &ParticleBurst::time).Field("count", &ParticleBurst::count);
}

void ParticleSystem::OnEnable() {
    // Each system gets its own sequence, so effects do not disturb the game's seeded random numbers.
    static std::uint32_t seed = 0x2545F491u;
    seed = seed * 1664525u + 1013904223u;
    // A xorshift generator that starts at zero stays at zero; setting the lowest bit rules that
    // out.
    rng_ = seed | 1u;
    RenderSystem::Get().particleSystems.Add(this);
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    RenderSystem::Get().particleSystems.Remove(this);
    playing_ = false;
    particles_.clear();
}

// Restarts the clock even when already playing, but leaves the particles that are out alone.
void ParticleSystem::Play() {
    playing_ = true;
    time_ = 0;
    emitDebt_ = 0;
}

void ParticleSystem::Stop() { playing_ = false; }

// The start delay counts as emitting, so IsAlive holds before the first particle appears.
bool ParticleSystem::isEmitting() const { return playing_ && (looping || time_ < startDelay + duration); }

float ParticleSystem::Random01() {
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits fit a float exactly, so the result can be 0 but stays below 1.
    return static_cast<float>(rng_ >> 8) / 16777216.0f;
}

Vec3 ParticleSystem::RandomDirection() {
    constexpr float kPi = std::numbers::pi_v<float>;
    const float around = Random01() * 2 * kPi;
    if (shape == Shape::Sphere) {
        // Equal slices of a sphere's height have equal area, so an even y spreads directions
        // evenly instead of crowding them at the poles.
        const float y = Random01() * 2 - 1;
        const float r = std::sqrt(std::max(0.0f, 1 - y * y));
        return {std::cos(around) * r, y, std::sin(around) * r};
    }
    // Uniform over the cone's cap around +y.
    const float cosMax = std::cos(glm::radians(std::clamp(coneAngle, 0.0f, 180.0f)));
    // An angle of 25 degrees keeps y between about 0.906 and 1; at 180 the cap becomes the whole
    // sphere.
    const float y = 1 - Random01() * (1 - cosMax);
    const float r = std::sqrt(std::max(0.0f, 1 - y * y));
    return {std::cos(around) * r, y, std::sin(around) * r};
}

void ParticleSystem::Emit(int count) {
    const Transform& t = transform();
    // Particles beyond the maximum are dropped, not postponed: Simulate takes the full number off
    // the debt either way.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        const Vec3 dir = RandomDirection();
        Particle p;
        p.position = dir * shapeRadius * Random01();
        p.velocity = dir * startSpeed;
        // World particles are placed once, at birth, so later moves of the object do not carry
        // them along.
        if (simulationSpace == SimulationSpace::World) {
            p.position = t.TransformPoint(p.position);
            p.velocity = t.TransformDirection(p.velocity);
        }
        p.lifetime = std::max(0.0001f, startLifetime);
        particles_.push_back(p);
    }
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    // Age and move what is out.
    const Vec3 pull = Vec3{0, -9.81f * gravity, 0} * dt;
    // Local particles live in the object's axes, so gravity is turned into them and still pulls
    // down in the world when the object is tilted.
    const Vec3 localPull =
        simulationSpace == SimulationSpace::Local && gravity != 0 ? transform().InverseTransformDirection(pull) : pull;
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap and the index stays put, so that one gets its step
            // too. The order of particles is not kept.
            particles_[i] = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity += localPull;
        p.position += p.velocity * dt;
        ++i;
    }
    if (!playing_) return;

    // Emission over the part of this frame that lies inside the emitting time.
    const float before = time_;
    time_ += dt;
    const float start = startDelay;
    const float cycle = std::max(0.0001f, duration);
    if (time_ <= start) return;
    if (!looping && before >= start + cycle) return;
    // With a delay of 1, a step from 0.9 to 1.1 covers 0 to 0.1 of emitting time; at 25 per second
    // that adds 2.5, so two particles leave and 0.5 waits.
    const float from = std::max(before, start) - start;
    const float to = looping ? time_ - start : std::min(time_ - start, cycle);
    emitDebt_ += emissionRate * (to - from);
    const int whole = static_cast<int>(emitDebt_);
    if (whole > 0) {
        Emit(whole);
        emitDebt_ -= static_cast<float>(whole);
    }
    for (const ParticleBurst& b : bursts) {
        // A burst fires when its time within the cycle is passed; a frame longer than a cycle fires it once.
        const float fromCycle = std::floor(from / cycle);
        const float toCycle = std::floor(to / cycle);
        for (float c = fromCycle; c <= toCycle; c += 1) {
            const float at = c * cycle + b.time;
            // The start of the span is excluded and its end included, so a burst on the border of
            // two steps fires in one of them. A burst at time 0 would fail that test, so the step
            // that leaves the start delay admits it.
            const bool inside = (at > from || (at == 0 && from == 0 && before <= start)) && at <= to;
            if (inside && (looping || c == 0)) Emit(b.count);
        }
    }
    if (!looping && time_ - start >= cycle && particles_.empty()) playing_ = false;
}

float ParticleSystem::SizeAt(const Particle& p) const {
    // Halfway through life, a start size of 0.2 with an end scale of 3 gives 0.2 * (1 + 2 * 0.5) =
    // 0.4.
    const float t = p.age / p.lifetime;
    return startSize * (1 + (endSizeScale - 1) * t);
}

Vec4 ParticleSystem::ColorAt(const Particle& p) const {
    const float t = p.age / p.lifetime;
    return startColor + (endColor - startColor) * t;
}

}  // namespace qv
