#pragma once
#include "game/actors/fsm/PM_FsmStateAction.h"

// Switches the character's texture-change props to one of their textures (an enraged look).
class PM_TextureChange : public PM_FsmStateAction {
public:
    qv::FsmOwner Monster;
    qv::FsmInt TextureIndex;

    void OnReset() override;
    void OnEnter() override;
};
