/*
 * Turns elapsed time into a camera offset. Update rolls a random vector and scales it by the
 * setting's curve; OnPreRenderCamera adds the stored vector to the camera's local position.
 * Rendering rolls nothing itself, so Update has to run first for a fresh offset.
 */
#include "game/actors/FCameraShake.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"

bool FCameraShake::Update(float deltaTime) {
    if (!ShakeData) return false;
    const FCameraShakeData& data = *ShakeData;
    AccumTime += deltaTime;
    const float total = data.duration + data.delay;
    if (AccumTime >= total) return false;
    if (AccumTime < data.delay) return true;
    const float t = std::clamp(AccumTime / total, 0.0f, 1.0f);
    if (data.shakesDelay > 0) {
        delaysTimer += deltaTime;
        // Between rolls the previous offset stays in force. The loop below keeps the remainder
        // instead of zeroing the timer: with a shakesDelay of 0.1 and the timer at 0.25, about
        // 0.05 carries over into the next interval.
        if (delaysTimer < data.shakesDelay) return true;
        while (delaysTimer >= data.shakesDelay) delaysTimer -= data.shakesDelay;
    }
    const float r1 = qv::Random::Value();
    const float r2 = qv::Random::Value();
    const float r3 = qv::Random::Value();
    const float sign = qv::Random::Value() > 0.5f ? -1.0f : 1.0f;
    const qv::Vec3 strength = data.shakeStrength;
    shakeVector =
        qv::Vec3{r1 * strength.x, r2 * strength.y, r3 * strength.z} * sign * data.shakeCurve.Evaluate(t) * data.Muliply;
    return true;
}

void FCameraShake::OnPreRenderCamera(qv::Camera& camera) const {
    if (!ShakeData) return;
    qv::Transform& tr = camera.transform();
    switch (ShakeData->shakeSpace) {
        case FCameraShakeData::ShakeSpace::Screen:
            tr.SetLocalPosition(tr.localPosition() + tr.rotation() * shakeVector);
            break;
        case FCameraShakeData::ShakeSpace::World: tr.SetLocalPosition(tr.localPosition() + shakeVector); break;
        default: break;
    }
}
