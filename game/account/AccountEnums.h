#pragma once
#include <cstdint>

// Sign-in service of the device's last sign-in.
enum class ePLATFORM : std::int32_t { None = 0, GPGS = 1, FaceBook = 2, Guest = 3 };

// The seven game-services achievements; the account remembers the ones already unlocked.
enum class eACHIEVEMENT : std::int32_t {
    Survivor = 0,
    TreasureHunter = 1,
    SuperHero = 2,
    UniqueSlayer = 3,
    MonsterHunter = 4,
    NewWorld = 5,
    Transcendentalist = 6,
};

// What a goods purchase grants.
enum class eGAIN_GOODS : std::int32_t { Character = 0, Gold = 1, Cristal = 2 };
