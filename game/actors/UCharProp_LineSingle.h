#pragma once
#include <cstdint>

#include "game/actors/UCharPropBase.h"

// An aiming line on a character's model: a line model one unit long along its forward axis, stretched
// every time it moves so that it ends at the first obstacle. Hidden for good by a hit reaction or death.
class UCharProp_LineSingle : public UCharPropBase {
public:
    float Distance = 10;  // the line's full length
    bool bBlockWall = true;
    bool bBlockGround = false;
    bool bBlockMonster = false;
    bool bBlockPlayer = false;

    ePROP_TYPE GetPropType() const override { return ePROP_TYPE::LineSingle; }
    void Awake() override;
    void LateUpdate() override;
    void OnHitMotionCharacter() override;
    void OnDieCharacter() override;

    std::int32_t GetRayLayer() const { return RayLayer; }

private:
    std::int32_t RayLayer = 0;  // the physics layers that stop the line
    std::uint64_t _SeenVersion = 0;
    bool _bMeasured = false;
};
