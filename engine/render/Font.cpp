/*
 * Turns characters into drawable glyphs by rendering them with FreeType into one single-channel
 * atlas in CPU memory. Glyph answers from a map; on a miss Rasterize picks a face, renders the
 * bitmap, reserves room and copies it in. When no room is left, Glyph empties the atlas and map
 * together and rasterises again, and the raised generation tells holders of old uvs to lay out
 * anew. The constructor opens the faces once; line metrics come straight from them.
 */
#include "engine/render/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <cmath>
#include <string>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/render/FontFiles.h"

namespace qv {

namespace {
constexpr int kAtlasSize = 2048;
// Empty texels between neighbouring glyphs and along the atlas edge, so sampling at a glyph's
// border does not pick up the next one.
constexpr int kPadding = 1;

// [regular, bold][primary, fallback]
constexpr std::array<std::array<FontRequest, 2>, 2> kFaces{{
    {{{"NanumGothic", false, "/usr/share/fonts/truetype/nanum/NanumGothic.ttf"},
      {"DejaVu Sans", false, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"}}},
    {{{"NanumGothic", true, "/usr/share/fonts/truetype/nanum/NanumGothicBold.ttf"},
      {"DejaVu Sans", true, "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"}}},
}};

// Bit 0 holds bold, bits 1 to 15 the size, and the code point starts at bit 16. 'A' (65) at size
// 20 in bold gives 65 * 65536 + 40 + 1 = 4259881.
std::uint64_t GlyphKey(char32_t cp, int size, bool bold) {
    return (static_cast<std::uint64_t>(cp) << 16) | (static_cast<std::uint64_t>(size & 0x7FFF) << 1) | (bold ? 1u : 0u);
}
}  // namespace

struct Fonts::Impl {
    FT_Library library = nullptr;
    // [bold][0 primary, 1 fallback]
    std::array<std::array<FT_Face, 2>, 2> faces{};
    std::shared_ptr<Texture> atlas =
        std::make_shared<Texture>("font-atlas", kAtlasSize, kAtlasSize, Texture::Format::R8);
    std::unordered_map<std::uint64_t, GlyphMetrics> glyphs;
    // Glyphs are packed in rows: the pen is the next free corner, rowHeight the tallest glyph in
    // the current row.
    int penX = kPadding, penY = kPadding, rowHeight = 0;
    unsigned generation = 1;

    // Returns null after logging a warning, so the other face of the pair can still serve.
    FT_Face Open(const FontRequest& request) {
        const std::string path = FindFontFile(request);
        FT_Face face = nullptr;
        if (path.empty() || FT_New_Face(library, path.c_str(), 0, &face) != 0) {
            Log::Warning(std::string("Font ") + request.family + (request.bold ? " Bold" : "") +
                         " could not be opened (" + (path.empty() ? request.knownPath : path) + ")");
            return nullptr;
        }
        return face;
    }

    void Clear() {
        glyphs.clear();
        std::fill(atlas->pixels().begin(), atlas->pixels().end(), 0);
        penX = penY = kPadding;
        rowHeight = 0;
        // Every uv handed out so far now points at texels that will be reused. References returned
        // by Glyph ended with the map entries too.
        ++generation;
        atlas->MarkChanged();
    }

    // A first glyph of 10x12 lands at (1, 1) and moves penX to 12; if nothing taller follows, the
    // next row starts at y = 1 + 12 + 1 = 14. On failure x and y stay untouched.
    bool Reserve(int w, int h, int& x, int& y) {
        if (penX + w + kPadding > kAtlasSize) {
            penX = kPadding;
            penY += rowHeight + kPadding;
            rowHeight = 0;
        }
        if (penY + h + kPadding > kAtlasSize) return false;
        x = penX;
        y = penY;
        penX += w + kPadding;
        rowHeight = std::max(rowHeight, h);
        return true;
    }

    GlyphMetrics Rasterize(char32_t cp, int size, bool bold) {
        GlyphMetrics m;
        FT_Face face = nullptr;
        FT_UInt index = 0;
        // The primary face comes first; index 0 means the face lacks the character.
        for (FT_Face candidate : faces[bold ? 1 : 0]) {
            if (!candidate) continue;
            index = FT_Get_Char_Index(candidate, cp);
            if (index != 0) {
                face = candidate;
                break;
            }
        }
        // No face has it: index is still 0, so the first open face draws its missing-glyph shape.
        if (!face) face = faces[bold ? 1 : 0][0] ? faces[bold ? 1 : 0][0] : faces[bold ? 1 : 0][1];
        if (!face) return m;
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size));
        if (FT_Load_Glyph(face, index, FT_LOAD_RENDER) != 0) return m;
        const FT_GlyphSlot g = face->glyph;
        // FreeType gives the advance in 1/64 pixel: 640 becomes 10.
        m.advance = static_cast<float>(g->advance.x) / 64.0f;
        m.size = {static_cast<float>(g->bitmap.width), static_cast<float>(g->bitmap.rows)};
        m.bearing = {static_cast<float>(g->bitmap_left), static_cast<float>(g->bitmap_top)};
        const int w = static_cast<int>(g->bitmap.width), h = static_cast<int>(g->bitmap.rows);
        // Blank glyphs such as a space keep their advance but take no atlas room.
        if (w == 0 || h == 0) return m;
        int x = 0, y = 0;
        if (!Reserve(w, h, x, y)) return m;  // caller clears and retries
        // Atlas rows are stored bottom first; FreeType's top row goes highest.
        auto& px = atlas->pixels();
        for (int row = 0; row < h; ++row) {
            const unsigned char* src = g->bitmap.buffer + row * g->bitmap.pitch;
            // With y = 10 and h = 3, source row 0 goes to atlas row 12 and row 2 to row 10.
            const int dstRow = y + (h - 1 - row);
            std::copy(src, src + w, px.begin() + static_cast<std::ptrdiff_t>(dstRow) * kAtlasSize + x);
        }
        const float inv = 1.0f / kAtlasSize;
        m.uvMin = {static_cast<float>(x) * inv, static_cast<float>(y) * inv};
        m.uvMax = {static_cast<float>(x + w) * inv, static_cast<float>(y + h) * inv};
        atlas->MarkChanged();
        return m;
    }
};

Fonts& Fonts::Get() {
    static Fonts fonts;
    return fonts;
}

Fonts::Fonts() : impl_(std::make_unique<Impl>()) {
    if (FT_Init_FreeType(&impl_->library) != 0) {
        Log::Error("FreeType could not be started; texts are not drawn");
        impl_->library = nullptr;
        return;
    }
    for (std::size_t b = 0; b < kFaces.size(); ++b) {
        impl_->faces[b][0] = impl_->Open(kFaces[b][0]);
        impl_->faces[b][1] = impl_->Open(kFaces[b][1]);
    }
}

Fonts::~Fonts() {
    // Faces go before the library, because FT_Done_FreeType frees whatever faces it still owns.
    for (auto& pair : impl_->faces)
        for (FT_Face f : pair)
            if (f) FT_Done_Face(f);
    if (impl_->library) FT_Done_FreeType(impl_->library);
}

bool Fonts::available() const { return impl_->faces[0][0] || impl_->faces[0][1]; }

const GlyphMetrics& Fonts::Glyph(char32_t cp, int pixelSize, bool bold) {
    static const GlyphMetrics none;
    if (!impl_->library) return none;
    // Keeps the size inside the key's 15 bits and rules out zero or negative sizes.
    pixelSize = std::clamp(pixelSize, 1, 512);
    const std::uint64_t key = GlyphKey(cp, pixelSize, bold);
    if (auto it = impl_->glyphs.find(key); it != impl_->glyphs.end()) return it->second;
    GlyphMetrics m = impl_->Rasterize(cp, pixelSize, bold);
    // A placed glyph starts at x = 1 or later, so its uvMax.x is above 0; a size without uvs means
    // Reserve failed.
    if (m.size.x > 0 && m.uvMax.x == 0) {
        // The atlas is full: start it again; texts lay out anew next frame.
        impl_->Clear();
        m = impl_->Rasterize(cp, pixelSize, bold);
    }
    // Map references survive later insertions, so this one holds until the next Clear.
    return impl_->glyphs.emplace(key, m).first->second;
}

float Fonts::LineHeight(int pixelSize, bool bold) {
    FT_Face f = impl_->faces[bold ? 1 : 0][0] ? impl_->faces[bold ? 1 : 0][0] : impl_->faces[bold ? 1 : 0][1];
    if (!f) return static_cast<float>(pixelSize);
    // Scales font units to pixels: a height of 1200 at 1000 units per em and size 20 gives 24.
    return static_cast<float>(f->height) / static_cast<float>(f->units_per_EM) * static_cast<float>(pixelSize);
}

float Fonts::Ascender(int pixelSize, bool bold) {
    FT_Face f = impl_->faces[bold ? 1 : 0][0] ? impl_->faces[bold ? 1 : 0][0] : impl_->faces[bold ? 1 : 0][1];
    if (!f) return static_cast<float>(pixelSize) * 0.8f;
    return static_cast<float>(f->ascender) / static_cast<float>(f->units_per_EM) * static_cast<float>(pixelSize);
}

const std::shared_ptr<Texture>& Fonts::atlas() const { return impl_->atlas; }
unsigned Fonts::generation() const { return impl_->generation; }

}  // namespace qv
