#pragma once
#include <string>

#include "engine/render/TextLayout.h"
#include "engine/ui/Graphic.h"

namespace qv {

// A UI text line or block in UTF-8 (Korean and Latin).
class Text : public Graphic {
public:
    std::string text;
    int fontSize = 28;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;
    bool bold = false;
    Vec4 outlineColor{0, 0, 0, 0};  // alpha 0: no outline
    float lineSpacing = 1.0f;
    bool caret = false;  // a caret after the last character (a field being edited)

    // The size the text needs at its font size, in reference pixels (wrapped at `width` when above 0).
    Vec2 PreferredSize(float width = 0) const;
    void Populate(UiDrawContext& context) override;

private:
    CachedTextLayout layout_;
};

}  // namespace qv
