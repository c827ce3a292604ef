#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/WorldGraphics.h"

// One floating number of up to four digit sprites, drifting in a random direction.
class UIG_Damage : public qv::Component {
public:
    static constexpr int DigitCount = 4;

    std::array<qv::Ref<qv::SpriteRenderer>, DigitCount> SpriteArray;  // ones, tens, hundreds, thousands
    qv::Vec3 RandomDirection{0, 0, 0};
    const std::vector<std::string>* NumberImage = nullptr;  // the digit sprites 0 to 9, set by the manager

    void Awake() override;
    void LateUpdate() override;

    // Shows the four lowest digits of `Dmg` and draws a new drift; answers the number of digits shown.
    int SetDamage(int Dmg);

private:
    void _Show(int place, int digit);
};
