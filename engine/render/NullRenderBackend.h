#pragma once
#include <vector>

#include "engine/render/RenderSystem.h"

namespace qv {

// The backend of headless runs: nothing is drawn and no frame is kept, but every camera still goes
// through its pre- and post-render listeners, so code that moves cameras around drawing runs.
class NullRenderBackend final : public RenderBackend {
public:
    bool hasGraphics() const override { return false; }
    void Render(RenderSystem& system) override;
    std::optional<PixelImage> ReadFrame() override { return std::nullopt; }

private:
    std::vector<Camera*> filming_;  // the frame's copy of the cameras
};

}  // namespace qv
