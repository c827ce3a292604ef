/*
 * Turns UTF-8 text into positioned glyph quads in two passes. The first walks the characters with
 * a pen, breaks lines and records which glyphs each line owns; the second knows every line's width
 * and can therefore align the lines in the box and place the caret. The cached variant wraps this
 * and repeats the work only when an input differs from the stored one.
 */
#include "engine/render/TextLayout.h"

#include <cmath>

#include "engine/render/Font.h"
#include "engine/render/Utf8.h"

namespace qv {

namespace {

// A half-open range of indices into the output glyphs. Spaces make no glyph, so an empty range can
// still have a width.
struct Line {
    std::size_t firstGlyph = 0;
    std::size_t glyphEnd = 0;
    float width = 0;
};

// Both helpers depend on the enum listing three columns per row: MiddleRight is 5, giving column 2
// and row 1.
int Column(TextAnchor a) { return static_cast<int>(a) % 3; }  // 0 left, 1 centre, 2 right
int Row(TextAnchor a) { return static_cast<int>(a) / 3; }     // 0 upper, 1 middle, 2 lower

// How far a line of the given width starts from the box's left edge.
float LineOffset(TextAnchor alignment, float boxWidth, float lineWidth) {
    switch (Column(alignment)) {
        case 0: return 0;
        // Negative when the line is wider than the box, so the text overhangs both sides equally:
        // a 120 wide line in a box of 100 starts at -10.
        case 1: return (boxWidth - lineWidth) / 2;
        default: return boxWidth - lineWidth;
    }
}

}  // namespace

void LayoutText(std::string_view utf8, const TextStyle& style, Vec2 box, TextLayoutResult& out) {
    out.glyphs.clear();
    out.size = {0, 0};
    out.lineCount = 0;
    Fonts& fonts = Fonts::Get();
    const int px = std::max(1, style.pixelSize);
    const float lineHeight = fonts.LineHeight(px, style.bold) * style.lineSpacing;
    const float ascender = fonts.Ascender(px, style.bold);
    const bool wrap = style.wrap && box.x > 0;

    // Pass 1: glyphs on lines with pen positions (x along the line; y filled in pass 2).
    std::vector<Line> lines(1);
    // Parallel to the output glyphs. It keeps the pen position rather than the quad's left edge,
    // which the bearing has already moved.
    std::vector<float> penX;
    float x = 0;
    std::size_t lastBreakGlyph = 0;  // glyph index after the last space on this line
    // The pen position before the last space, so a wrapped line's width leaves that space out; -1
    // means there is no place to break.
    float lastBreakX = -1;
    for (std::size_t pos = 0; pos < utf8.size();) {
        const char32_t cp = DecodeUtf8(utf8, pos);
        if (cp == '\n') {
            lines.back().width = x;
            lines.back().glyphEnd = out.glyphs.size();
            lines.push_back({out.glyphs.size(), out.glyphs.size(), 0});
            x = 0;
            lastBreakX = -1;
            continue;
        }
        // Skipped so that a CR LF pair breaks the line once.
        if (cp == '\r') continue;
        const GlyphMetrics g = fonts.Glyph(cp, px, style.bold);
        // Requiring x > 0 leaves a glyph wider than the box alone on its line instead of wrapping
        // it again, and spaces may run past the edge.
        if (wrap && x + g.advance > box.x && x > 0 && cp != ' ') {
            Line& line = lines.back();
            // With a box of 100, letters of 20 and a space of 10, "aaa bbb" overflows at the
            // second b (90 + 20). The first line gets width 60, the first b moves from 70 to 0 and
            // the pen continues at 20. If the space came just before this glyph, there is nothing
            // to move and the pen returns to 0.
            if (lastBreakX > 0) {
                // Move the word after the last space to a new line.
                const float shift = lastBreakGlyph < penX.size() ? penX[lastBreakGlyph] : x;
                line.width = lastBreakX;
                line.glyphEnd = lastBreakGlyph;
                lines.push_back({lastBreakGlyph, lastBreakGlyph, 0});
                for (std::size_t i = lastBreakGlyph; i < out.glyphs.size(); ++i) {
                    penX[i] -= shift;
                    out.glyphs[i].min.x -= shift;
                    out.glyphs[i].max.x -= shift;
                }
                x -= shift;
            } else {
                line.width = x;
                line.glyphEnd = out.glyphs.size();
                lines.push_back({out.glyphs.size(), out.glyphs.size(), 0});
                x = 0;
            }
            lastBreakX = -1;
        }
        if (cp == ' ') {
            lastBreakX = x;
            x += g.advance;
            lastBreakGlyph = out.glyphs.size();
            continue;
        }
        PlacedGlyph placed;
        placed.min = {x + g.bearing.x, g.bearing.y - g.size.y};
        placed.max = {x + g.bearing.x + g.size.x, g.bearing.y};
        placed.uvMin = g.uvMin;
        placed.uvMax = g.uvMax;
        // Glyphs without a picture still advance the pen but produce no quad.
        if (g.size.x > 0) {
            out.glyphs.push_back(placed);
            penX.push_back(x);
        }
        x += g.advance;
    }
    lines.back().width = x;
    lines.back().glyphEnd = out.glyphs.size();

    // Pass 2: lines stacked from the top, aligned in the box.
    const float blockHeight = lineHeight * static_cast<float>(lines.size());
    float maxWidth = 0;
    for (const Line& l : lines) maxWidth = std::max(maxWidth, l.width);
    // A box side of 0 or less takes the text's own extent, so alignment along it has no slack to
    // distribute.
    const float boxW = box.x > 0 ? box.x : maxWidth;
    const float boxH = box.y > 0 ? box.y : blockHeight;
    // The height of the block's top edge, y up: for a box of 100 and a block of 40 it is 100, 70
    // or 40.
    const float top = Row(style.alignment) == 0   ? boxH
                      : Row(style.alignment) == 1 ? (boxH + blockHeight) / 2
                                                  : blockHeight;
    for (std::size_t li = 0; li < lines.size(); ++li) {
        const Line& l = lines[li];
        const float dx = LineOffset(style.alignment, boxW, l.width);
        const float baseline = top - ascender - lineHeight * static_cast<float>(li);
        for (std::size_t i = l.firstGlyph; i < l.glyphEnd; ++i) {
            PlacedGlyph& g = out.glyphs[i];
            const Vec2 offset{std::round(dx), std::round(baseline)};
            g.min += offset;
            g.max += offset;
        }
    }
    out.size = {maxWidth, blockHeight};
    out.lineCount = static_cast<int>(lines.size());
    // Uses the last line even when it is empty, so a trailing newline or an empty text still gets
    // a caret. Its height ignores `lineSpacing`.
    const Line& last = lines.back();
    const float lastDx = LineOffset(style.alignment, boxW, last.width);
    const float fontLine = fonts.LineHeight(px, style.bold);
    const float lastBaseline = top - ascender - lineHeight * static_cast<float>(lines.size() - 1);
    out.caret = {std::round(lastDx + last.width), std::round(lastBaseline - (fontLine - ascender))};
    out.caretHeight = fontLine;
}

// The returned reference points at this object's own result, which the next differing call
// overwrites.
const TextLayoutResult& CachedTextLayout::Layout(std::string_view utf8, const TextStyle& style, Vec2 box) {
    // Compared field by field, so a new field in TextStyle must be added here or changing it will
    // keep the old layout.
    const bool sameStyle = style.pixelSize == style_.pixelSize && style.bold == style_.bold &&
                           style.alignment == style_.alignment && style.wrap == style_.wrap &&
                           style.lineSpacing == style_.lineSpacing;
    // The valid flag matters for the first call: empty text in the default style would otherwise
    // match the initial members and return a result with no line or caret.
    if (valid_ && sameStyle && box == box_ && utf8 == text_ && generation_ == Fonts::Get().generation()) return result_;
    LayoutText(utf8, style, box, result_);
    text_.assign(utf8);
    style_ = style;
    box_ = box;
    generation_ = Fonts::Get().generation();
    valid_ = true;
    return result_;
}

}  // namespace qv
