#pragma once
#include <cstdint>
#include <string>

// The stage's game states, in the order a stage runs through them.
enum class eGAME_STATE : std::int32_t {
    None = 0,
    Ready_NormalRegion = 1,
    Playing_NormalRegion = 2,
    Playing_NormalRegion_LastStage = 3,
    Next_NormalRegion = 4,
    Ready_BossRegion = 5,  // declared; the stage never enters it
    Next_BossRegion = 6,
    Playing_BossRegion = 7,
    End_Clear = 8,
    Result = 9,
};

std::string EnumName(eGAME_STATE v);
