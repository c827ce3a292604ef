#pragma once
#include <memory>
#include <string>

#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace qv {

// A UI picture: a sprite (resource path or render target name, none for a plain colour), optionally
// nine-sliced by a border or filled partially (bars, cooldown wheels).
class Image : public Graphic {
public:
    enum class FillMethod { None, Horizontal, Vertical, Radial360 };

    std::string sprite;
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1.0f;
    bool preserveAspect = false;
    // Fills the whole rectangle without stretching the picture: what stands out on the longer side is cut
    // (backdrops on screens of any shape).
    bool coverRect = false;
    // Horizontal: 0 from the left, 1 from the right; vertical: 0 from the bottom, 1 from the top;
    // radial: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 2;
    bool fillClockwise = true;
    Vec4 border{0, 0, 0, 0};  // sprite pixels kept unstretched: left, bottom, right, top
    float pixelsPerUnit = 1;  // reference pixels per sprite pixel for the border

    const std::shared_ptr<Texture>& texture();
    void Populate(UiDrawContext& context) override;

private:
    std::string loadedPath_;
    std::shared_ptr<Texture> texture_;
};

}  // namespace qv
