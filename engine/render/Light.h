#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace qv {

// The scene's directional light, shining along its transform's forward, plus the ambient light.
// The most recently enabled light wins; without one a soft default light from above is used.
class Light : public Component {
public:
    Vec3 color{1, 0.96f, 0.9f};
    float intensity = 1.0f;
    Vec3 ambientColor{0.35f, 0.38f, 0.45f};
    Vec3 rimColor{0.32f, 0.36f, 0.45f};  // on edges that turn away from the camera: shapes stand off the ground

    static Light* active();
    Vec3 Direction() const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace qv
