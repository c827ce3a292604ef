#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace qv {

// An RGBA8 picture read back from the renderer; rows top first, as in the PNG.
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    // The colour at a pixel counted from the top-left corner, channels 0..1.
    Vec4 At(int x, int y) const;
    // Writes a PNG; false (after an error log) when the file cannot be written.
    bool SavePng(const std::string& path) const;
};

}  // namespace qv
