/*
 * Gives a music type its enumerator name for reports.
 */
#include "game/frame/SoundEnums.h"

std::string ToString(eSOUND_BGM_TYPE type) {
    switch (type) {
        case eSOUND_BGM_TYPE::None: return "None";
        case eSOUND_BGM_TYPE::Lobby: return "Lobby";
        case eSOUND_BGM_TYPE::InGame_Normal: return "InGame_Normal";
        case eSOUND_BGM_TYPE::InGame_Boss: return "InGame_Boss";
        case eSOUND_BGM_TYPE::InGame_Result: return "InGame_Result";
    }
    // Reached only by a number outside the enum: a value cast from 7 gives "7".
    return std::to_string(static_cast<std::int32_t>(type));
}
