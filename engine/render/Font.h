#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace qv {

struct GlyphMetrics {
    Vec2 size{0, 0};     // bitmap pixels
    Vec2 bearing{0, 0};  // from the pen position to the bitmap's top-left, y up
    float advance = 0;
    Vec2 uvMin{0, 0}, uvMax{0, 0};
};

// The game's fonts (Nanum Gothic regular and bold for Hangul and Latin, DejaVu Sans for anything they lack),
// rasterised on demand into one shared glyph atlas. Works without a GPU: the atlas lives on the CPU.
class Fonts {
public:
    static Fonts& Get();
    ~Fonts();

    bool available() const;
    const GlyphMetrics& Glyph(char32_t cp, int pixelSize, bool bold);
    float LineHeight(int pixelSize, bool bold);
    float Ascender(int pixelSize, bool bold);
    // One channel of coverage; its version changes whenever glyphs are added.
    const std::shared_ptr<Texture>& atlas() const;
    // Glyph positions stay valid while this number does not change (a full atlas is cleared and refilled).
    unsigned generation() const;

private:
    Fonts();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace qv
