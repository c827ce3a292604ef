#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/actors/ActorEnums.h"

// The floating numbers of a stage: normal and critical damage and gold gains, pooled per kind.
class UIG_DamageMng : public qv::Component {
public:
    static constexpr int PoolCount = 3;

    std::vector<std::string> NumberImage;                              // the digit sprites 0 to 9
    std::array<std::vector<qv::Ref<qv::GameObject>>, PoolCount> Pull;  // normal, critical, gold
    float ShowTime = 0.666667f;                                        // seconds of game time a number stays

    void Awake() override;

    void Add(eDAMAGE_TYPE type, const qv::Vec3& pos, int Dmg);

private:
    static int _PoolIndex(eDAMAGE_TYPE type);
    qv::GameObject* _Take(int pool);
    qv::Routine CO_Return(qv::Ref<qv::GameObject> number, int pool);
};
