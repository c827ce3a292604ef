/*
 * Holds textures' pixels in memory and shares them through one cache keyed by name. Loaded files,
 * render targets and registered textures all live in that cache, so a name means the same object
 * to everyone who asks. Changes to a texture raise its version, which tells the lazily built
 * coverage grid when to recompute.
 */
#include "engine/render/Texture.h"

#include <stb_image.h>

#include <algorithm>
#include <map>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

namespace qv {

namespace {
// Built on first use, so it is ready even for calls during static initialisation. The transparent
// comparator allows lookups by string_view without making a string.
std::map<std::string, std::shared_ptr<Texture>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<Texture>, std::less<>> cache;
    return cache;
}
std::size_t BytesPerPixel(Texture::Format f) { return f == Texture::Format::R8 ? 1 : 4; }
}  // namespace

Texture::Texture(std::string name, int width, int height, Format format)
    : name_(std::move(name)),
      width_(width),
      height_(height),
      format_(format),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * BytesPerPixel(format), 0) {}

void Texture::Resize(int width, int height) {
    width_ = width;
    height_ = height;
    // Resizing clears the picture to zero; render targets keep no pixels here.
    if (!renderTarget_)
        pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * BytesPerPixel(format_), 0);
    MarkChanged();
}

const Texture::CoverageRows& Texture::coverage() const {
    // Writing through `pixels()` must therefore be followed by a version change, or the old grid
    // is returned.
    if (coverageVersion_ == version_) return coverage_;
    coverageVersion_ = version_;
    // Starts as fully covered, the answer that hides nothing when the alpha cannot be examined, as
    // with single-channel textures and render targets.
    coverage_.fill(0xFFFF);
    if (format_ != Format::Rgba8 || renderTarget_ || width_ <= 0 || height_ <= 0 ||
        pixels_.size() < static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4)
        return coverage_;
    // Texel span of a cell along an axis, widened by one texel on each side.
    const auto span = [](int cell, int size) {
        // The start rounds down and the end rounds up, so a texture smaller than the grid still
        // gives each cell a texel. At four texels per cell, cell 1 covers 4 to 8 and widens to 3
        // to 9, end excluded.
        const int first = cell * size / kCoverageCells, end = ((cell + 1) * size + kCoverageCells - 1) / kCoverageCells;
        return std::pair{std::max(0, first - 1), std::min(size, end + 1)};
    };
    const auto alphaAt = [this](int x, int y) {
        return pixels_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) *
                           4 +
                       3];
    };
    for (int cy = 0; cy < kCoverageCells; ++cy) {
        const auto [y0, y1] = span(cy, height_);
        std::uint16_t row = 0;
        for (int cx = 0; cx < kCoverageCells; ++cx) {
            const auto [x0, x1] = span(cx, width_);
            bool any = false;
            for (int y = y0; y < y1 && !any; ++y)
                for (int x = x0; x < x1 && !any; ++x) any = alphaAt(x, y) != 0;
            // Bit `cx` of row `cy` means some texel in or beside the cell is not fully
            // transparent.
            if (any) row = static_cast<std::uint16_t>(row | (1u << cx));
        }
        coverage_[static_cast<std::size_t>(cy)] = row;
    }
    return coverage_;
}

std::shared_ptr<Texture> Texture::Load(std::string_view path) {
    // Keyed by the path as written, so two spellings of one file load twice. Failures are not
    // stored and are tried again on the next call.
    if (auto it = Cache().find(path); it != Cache().end()) return it->second;
    const auto file = Resources::Find(path, {".png"});
    if (!file) {
        Log::Error("Texture not found: " + std::string(path));
        return nullptr;
    }
    int w = 0, h = 0, channels = 0;
    // Puts the bottom row first in memory. The flag is global to stb_image and stays set for later
    // loads.
    stbi_set_flip_vertically_on_load(1);
    // The final 4 asks for RGBA whatever the file holds, which the copy below counts on.
    stbi_uc* data = stbi_load(file->string().c_str(), &w, &h, &channels, 4);
    if (!data) {
        Log::Error("Texture " + file->string() + " could not be read: " + stbi_failure_reason());
        return nullptr;
    }
    auto texture = std::make_shared<Texture>(std::string(path), w, h);
    std::copy(data, data + static_cast<std::ptrdiff_t>(w) * h * 4, texture->pixels_.begin());
    stbi_image_free(data);
    Cache().emplace(std::string(path), texture);
    return texture;
}

std::shared_ptr<Texture> Texture::RenderTarget(std::string_view name, int width, int height) {
    if (auto it = Cache().find(name); it != Cache().end() && it->second->renderTarget_) {
        // Resized in place, so everyone already holding the target sees the new size.
        if (it->second->width_ != width || it->second->height_ != height) it->second->Resize(width, height);
        return it->second;
    }
    // Created empty and flagged before the resize, so no pixel memory is allocated for it.
    auto texture = std::make_shared<Texture>(std::string(name), 0, 0);
    texture->renderTarget_ = true;
    texture->Resize(width, height);
    // Replaces an ordinary texture of the same name in the cache; its current holders keep the old
    // object.
    Cache()[std::string(name)] = texture;
    return texture;
}

std::shared_ptr<Texture> Texture::Find(std::string_view name) {
    if (auto it = Cache().find(name); it != Cache().end()) return it->second;
    return nullptr;
}

void Texture::Register(const std::shared_ptr<Texture>& texture) { Cache()[texture->name()] = texture; }

// Drops the cache's references only; a texture lives on while someone else holds it.
void Texture::ClearCache() { Cache().clear(); }

const std::shared_ptr<Texture>& Texture::White() {
    // Kept outside the cache, so clearing that leaves it alone.
    static const std::shared_ptr<Texture> white = [] {
        auto t = std::make_shared<Texture>("white", 1, 1);
        t->pixels().assign(4, 255);
        return t;
    }();
    return white;
}

}  // namespace qv
