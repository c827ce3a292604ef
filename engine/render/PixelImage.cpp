/*
 * Reads single pixels of an image as colours from 0 to 1, with transparent black outside its
 * edges, and saves it as a PNG.
 */
#include "engine/render/PixelImage.h"

#include <stb_image_write.h>

#include "engine/core/Log.h"

namespace qv {

Vec4 PixelImage::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    // Rows are packed without gaps: at width 10, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 =
    // 92.
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return Vec4{rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]} / 255.0f;
}

bool PixelImage::SavePng(const std::string& path) const {
    // The size is tested first, so an empty image fails without reaching the writer.
    if (width <= 0 || height <= 0 || stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) == 0) {
        Log::Error("Screenshot could not be written to " + path);
        return false;
    }
    return true;
}

}  // namespace qv
