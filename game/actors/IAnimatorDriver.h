#pragma once
#include <cstdint>

// The calls a character makes on its animation state machine (layer 0): the integer parameter
// "AniID", a restart of the current state, the playback speed and the current state's progress.
class IAnimatorDriver {
public:
    virtual ~IAnimatorDriver() = default;
    virtual void SetInteger(std::int32_t parameterHash, int value) = 0;
    virtual void RestartCurrentState() = 0;
    virtual void SetSpeed(float speed) = 0;
    virtual float GetCurrentNormalizedTime() const = 0;
};
