#pragma once
#include <cstdint>

// Bounce settings of a character's projectiles (set by the bounce ability).
struct FRemoteProp_Reflex {
    std::int32_t ReflexCount = 2;  // bounces per projectile
    float ReduceDamageRate = 0;    // damage-rate factor per bounce
};

// Piercing settings of a character's projectiles (set by the piercing ability).
struct FRemoteProp_Piercing {
    float ReduceDamageRate = 0;  // damage-rate factor per pierced target
};
