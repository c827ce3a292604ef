/*
 * Makes repeatable noise by hashing lattice points with a seed, with no stored state. Tile noise
 * blends the hashes of a cell's four corners, and fractal noise sums finer layers of it.
 */
#include "engine/core/Noise.h"

#include <cmath>

namespace qv {

std::uint32_t HashPoint(int x, int y, std::uint32_t seed) {
    std::uint32_t h =
        seed * 0x9E3779B9u ^ static_cast<std::uint32_t>(x) * 0x85EBCA6Bu ^ static_cast<std::uint32_t>(y) * 0xC2B2AE35u;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

float HashUnit(int x, int y, std::uint32_t seed) {
    // Keeps 24 bits, which a float holds exactly, so the result stays below 1.
    return static_cast<float>(HashPoint(x, y, seed) >> 8) / 16777216.0f;
}

namespace {
int Wrap(int v, int period) {
    // The remainder takes the sign of v: -1 with period 4 gives -1, then 3. The period must be
    // positive.
    const int m = v % period;
    return m < 0 ? m + period : m;
}
// The slope is zero at 0 and 1, which hides the cell borders.
float Smooth(float t) { return t * t * (3 - 2 * t); }
}  // namespace

float TileValueNoise(float x, float y, int period, std::uint32_t seed) {
    const float fx = std::floor(x), fy = std::floor(y);
    const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
    const float tx = Smooth(x - fx), ty = Smooth(y - fy);
    // With period 4, x = 3.5 blends columns 3 and 0, which closes the seam.
    const int ax = Wrap(x0, period), bx = Wrap(x0 + 1, period);
    const int ay = Wrap(y0, period), by = Wrap(y0 + 1, period);
    const float v00 = HashUnit(ax, ay, seed), v10 = HashUnit(bx, ay, seed);
    const float v01 = HashUnit(ax, by, seed), v11 = HashUnit(bx, by, seed);
    const float top = v00 + (v10 - v00) * tx, bottom = v01 + (v11 - v01) * tx;
    return top + (bottom - top) * ty;
}

float TileFractalNoise(float x, float y, int period, int octaves, std::uint32_t seed) {
    float sum = 0, weight = 1, total = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += TileValueNoise(x, y, period, seed + static_cast<std::uint32_t>(o) * 101u) * weight;
        total += weight;
        weight *= 0.5f;
        x *= 2;
        y *= 2;
        // Doubles with the coordinates, so each octave repeats over the original period.
        period *= 2;
    }
    // Dividing by the weights keeps the range; octaves must be at least 1.
    return sum / total;
}

}  // namespace qv
