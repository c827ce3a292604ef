#pragma once
#include <cstdint>

namespace qv {

// Deterministic noise for generated pictures and shapes; it never touches the game's random source, so
// making art does not change a seeded run.

// A well-mixed 32-bit hash of an integer lattice point and a seed.
std::uint32_t HashPoint(int x, int y, std::uint32_t seed);
// The hash as a float in [0, 1).
float HashUnit(int x, int y, std::uint32_t seed);

// Smooth value noise in [0, 1] on a lattice of `period` cells that wraps: the value at x + period equals the
// value at x, so a picture made of it tiles without seams.
float TileValueNoise(float x, float y, int period, std::uint32_t seed);
// Octaves of the tiling noise, each twice as fine and half as strong, normalised to [0, 1].
float TileFractalNoise(float x, float y, int period, int octaves, std::uint32_t seed);

}  // namespace qv
