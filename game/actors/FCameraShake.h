#pragma once
#include "engine/core/Math.h"
#include "game/actors/FCameraShakeData.h"

namespace qv {
class Camera;
}

// One running shake of a setting: a random offset renewed every frame (or every `shakesDelay`
// seconds), scaled by the setting's curve over the shake's time.
class FCameraShake {
public:
    const FCameraShakeData* ShakeData = nullptr;
    bool isShaking = false;
    qv::Vec3 shakeVector{0, 0, 0};  // the current offset
    float delaysTimer = 0;
    float AccumTime = 0;

    void Init(const FCameraShakeData& data) { ShakeData = &data; }
    // Starts over; the shake-delay timer and the last offset stay as they were.
    void Reset() { AccumTime = 0; }
    // Advances by `deltaTime` of scaled time; false once the shake is over.
    bool Update(float deltaTime);
    // Adds the current offset to the camera's local position.
    void OnPreRenderCamera(qv::Camera& camera) const;
};
