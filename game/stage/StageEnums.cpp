/*
 * Turns a game state into readable text by giving back the enumerator's own name, or the bare
 * number for a value outside the enum.
 */
#include "game/stage/StageEnums.h"

std::string EnumName(eGAME_STATE v) {
    switch (v) {
        case eGAME_STATE::None: return "None";
        case eGAME_STATE::Ready_NormalRegion: return "Ready_NormalRegion";
        case eGAME_STATE::Playing_NormalRegion: return "Playing_NormalRegion";
        case eGAME_STATE::Playing_NormalRegion_LastStage: return "Playing_NormalRegion_LastStage";
        case eGAME_STATE::Next_NormalRegion: return "Next_NormalRegion";
        case eGAME_STATE::Ready_BossRegion: return "Ready_BossRegion";
        case eGAME_STATE::Next_BossRegion: return "Next_BossRegion";
        case eGAME_STATE::Playing_BossRegion: return "Playing_BossRegion";
        case eGAME_STATE::End_Clear: return "End_Clear";
        case eGAME_STATE::Result: return "Result";
    }
    // Reached by values cast from an unlisted int: 12 gives "12". Leaving out a default case lets
    // compilers warn when a new state has no name here.
    return std::to_string(static_cast<int>(v));
}
