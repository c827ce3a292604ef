#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"  // completes the handles TypeRegistry.h uses
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Math.h"

// Strength over normalised time: keys of (time, value), linear between them, held outside them.
struct FShakeCurve {
    std::vector<qv::Vec2> keys{{0, 1}, {1, 0}};

    float Evaluate(float time) const;

    static void DescribeFields(qv::StructBuilder<FShakeCurve>& b) { b.Field("keys", &FShakeCurve::keys); }
};

// One shake setting made by a designer; shakes are started by its index in the manager's list.
struct FCameraShakeData {
    // In which axes the offset is applied: turned by the camera (x right, y up on screen) or unturned.
    enum class ShakeSpace : std::int32_t { Screen = 0, World = 1 };

    std::string Description = "설명";
    bool enabled = true;  // a disabled setting makes no new shakes
    float delay = 0;      // seconds before the camera moves
    float duration = 1;   // seconds of shaking after the delay
    float Muliply = 1;
    ShakeSpace shakeSpace = ShakeSpace::Screen;
    qv::Vec3 shakeStrength{0.1f, 0.1f, 0.1f};  // largest offset per axis
    FShakeCurve shakeCurve;
    float shakesDelay = 0;  // seconds between new offsets; 0: a new one every frame

    static void DescribeFields(qv::StructBuilder<FCameraShakeData>& b) {
        b.Field("Description", &FCameraShakeData::Description)
            .Field("enabled", &FCameraShakeData::enabled)
            .Field("delay", &FCameraShakeData::delay)
            .Field("duration", &FCameraShakeData::duration)
            .Field("Muliply", &FCameraShakeData::Muliply)
            .Field("shakeSpace", &FCameraShakeData::shakeSpace)
            .Field("shakeStrength", &FCameraShakeData::shakeStrength)
            .Field("shakeCurve", &FCameraShakeData::shakeCurve)
            .Field("shakesDelay", &FCameraShakeData::shakesDelay);
    }
};
