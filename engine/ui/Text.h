#pragma once
#include <string>

#include "engine/ui/Graphic.h"

namespace qv {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// A UI text line or block in UTF-8 (Korean and Latin).
class Text : public Graphic {
public:
    std::string text;
    int fontSize = 28;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;
    bool bold = false;
    Vec4 outlineColor{0, 0, 0, 0};  // alpha 0: no outline
};

}  // namespace qv
