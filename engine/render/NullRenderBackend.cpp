#include "engine/render/NullRenderBackend.h"

namespace qv {

void NullRenderBackend::Render(RenderSystem& system) {
    // Copy: a listener may add or remove cameras.
    filming_.assign(system.cameras.items().begin(), system.cameras.items().end());
    for (Camera* c : filming_) {
        system.onPreRender.Invoke(*c);
        system.onPostRender.Invoke(*c);
    }
}

}  // namespace qv
