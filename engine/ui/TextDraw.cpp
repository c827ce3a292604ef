/*
 * Measures a text block and turns it into textured quads. Both paths go through the same layout
 * code: measuring uses the plain font size, while drawing uses the size multiplied by the canvas
 * scale and keeps its layout in the member cache. Quads are added back to front: outline, glyphs,
 * caret.
 */
#include <cmath>

#include "engine/render/Font.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace qv {

Vec2 Text::PreferredSize(float width) const {
    // The font size goes in unscaled, so the result is in reference pixels; a width of 0 turns
    // wrapping off.
    TextStyle style{fontSize, bold, alignment, wrap && width > 0, lineSpacing};
    TextLayoutResult layout;
    LayoutText(text, style, {width, 0}, layout);
    return layout.size;
}

void Text::Populate(UiDrawContext& ctx) {
    if ((text.empty() && !caret) || ctx.rect.width <= 0) return;
    const Vec4 c = DrawColor(ctx.tint);
    if (c.a <= 0) return;
    // Rasterised at the canvas's pixel size, so glyphs stay sharp at any window size.
    TextStyle style;
    style.pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize) * ctx.scale)));
    style.bold = bold;
    style.alignment = alignment;
    style.wrap = wrap;
    style.lineSpacing = lineSpacing;
    const TextLayoutResult& layout = layout_.Layout(text, style, {ctx.rect.width, ctx.rect.height});
    const auto& atlas = Fonts::Get().atlas();
    const Vec2 origin{std::round(ctx.rect.x), std::round(ctx.rect.y)};
    const auto emit = [&](Vec2 offset, const Vec4& color) {
        for (const PlacedGlyph& g : layout.glyphs)
            ctx.list.AddQuad(origin + offset + g.min, origin + offset + g.max, g.uvMin, g.uvMax, color, atlas);
    };
    if (outlineColor.a > 0) {
        const float d = std::max(1.0f, ctx.scale * 1.5f);
        // The outline takes on the text's final alpha, so both fade out together.
        const Vec4 oc = outlineColor * Vec4{1, 1, 1, c.a};
        // Four diagonal copies make the outline; at scale 2 each is 3 pixels off.
        for (Vec2 o : {Vec2{d, d}, Vec2{-d, d}, Vec2{d, -d}, Vec2{-d, -d}}) emit(o, oc);
    }
    emit({0, 0}, c);
    if (caret) {
        const Vec2 bottom = origin + layout.caret;
        const float width = std::max(1.0f, std::round(ctx.scale * 2));
        ctx.list.AddQuad(bottom, bottom + Vec2{width, layout.caretHeight}, {0, 0}, {1, 1}, c, nullptr);
    }
}

}  // namespace qv
