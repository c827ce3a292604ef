#pragma once
#include "game/actors/fsm/PM_FsmStateAction.h"
#include "game/frame/SoundEnums.h"

// Switches the background music (a boss's last phase brings its own).
class PM_PlayBGM : public PM_FsmStateAction {
public:
    qv::FsmEnum<eSOUND_BGM_TYPE> BGMType;

    void OnEnter() override;
};
