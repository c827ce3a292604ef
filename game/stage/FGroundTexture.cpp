#include "game/stage/FGroundTexture.h"

#include <algorithm>
#include <map>

#include "engine/core/Noise.h"
#include "game/stage/FPlanetLook.h"

namespace {
float SmoothStep(float lo, float hi, float x) {
    const float t = std::clamp((x - lo) / (hi - lo), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}
std::uint8_t Channel(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

std::shared_ptr<qv::Texture> FGroundTexture::For(const FPlanetLook& look, bool arena) {
    static std::map<std::pair<const FPlanetLook*, bool>, std::shared_ptr<qv::Texture>> made;
    std::shared_ptr<qv::Texture>& slot = made[{&look, arena}];
    if (!slot)
        slot = arena ? Make(look.ArenaDark, look.ArenaLight, look.Speck, Size)
                     : Make(look.GroundDark, look.GroundLight, look.Speck, Size);
    return slot;
}

std::shared_ptr<qv::Texture> FGroundTexture::Make(qv::Vec3 dark, qv::Vec3 light, qv::Vec3 speck, int size) {
    auto texture = std::make_shared<qv::Texture>("ground", size, size);
    std::vector<std::uint8_t>& px = texture->pixels();
    const float inv = 1.0f / static_cast<float>(size);
    constexpr int kSpeckCells = 96;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float u = static_cast<float>(x) * inv, v = static_cast<float>(y) * inv;
            // Soil patches a few metres across, broken up by finer octaves.
            const float patches = qv::TileFractalNoise(u * 6, v * 6, 6, 4, 11u);
            const float mix = 0.2f + 0.6f * SmoothStep(0.3f, 0.72f, patches);
            qv::Vec3 c = dark + (light - dark) * mix;
            // A fine grain, so the ground does not read as flat colour up close.
            const float grain = qv::TileValueNoise(u * 128, v * 128, 128, 23u);
            c *= 0.93f + 0.12f * grain;
            // Specks: a few cells of a coarse lattice hold a small pebble or flower of the speck colour.
            const float cx = u * kSpeckCells, cy = v * kSpeckCells;
            const int ix = static_cast<int>(cx), iy = static_cast<int>(cy);
            if (qv::HashUnit(ix, iy, 37u) > 0.96f) {
                const float ox = 0.3f + 0.4f * qv::HashUnit(ix, iy, 41u), oy = 0.3f + 0.4f * qv::HashUnit(ix, iy, 43u);
                const float dx = cx - static_cast<float>(ix) - ox, dy = cy - static_cast<float>(iy) - oy;
                const float d = dx * dx + dy * dy;
                c += (speck - c) * (1 - SmoothStep(0.02f, 0.05f, d));
            }
            const std::size_t i =
                (static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x)) * 4;
            px[i] = Channel(c.r);
            px[i + 1] = Channel(c.g);
            px[i + 2] = Channel(c.b);
            px[i + 3] = 255;
        }
    // Drawn about a texel a pixel, so the nearest texel looks the same as a filtered one and costs a software
    // rasteriser a quarter of the reads.
    texture->smooth = false;
    texture->MarkChanged();
    return texture;
}
