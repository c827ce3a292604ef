#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace qv {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct TextStyle {
    int pixelSize = 28;
    bool bold = false;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;
    float lineSpacing = 1.0f;
};

// One glyph placed in a box whose origin is its bottom-left corner (y up), with its atlas coordinates.
struct PlacedGlyph {
    Vec2 min, max;
    Vec2 uvMin, uvMax;
};

struct TextLayoutResult {
    std::vector<PlacedGlyph> glyphs;
    Vec2 size{0, 0};  // the extent of the laid-out lines
    int lineCount = 0;
    // Where a caret after the last character stands: its bottom end, and its height (one line's).
    Vec2 caret{0, 0};
    float caretHeight = 0;
};

// Lays out UTF-8 text in a box of the given size (pixels): line breaks, word wrap, alignment.
// A box width of 0 or less never wraps.
void LayoutText(std::string_view utf8, const TextStyle& style, Vec2 box, TextLayoutResult& out);

// A layout kept from frame to frame, made again only when the text, its style, its box or the glyph atlas
// (its generation) changes: texts drawn every frame then cost no layout and no allocation.
class CachedTextLayout {
public:
    const TextLayoutResult& Layout(std::string_view utf8, const TextStyle& style, Vec2 box);

private:
    std::string text_;
    TextStyle style_;
    Vec2 box_{0, 0};
    unsigned generation_ = 0;
    bool valid_ = false;
    TextLayoutResult result_;
};

}  // namespace qv
