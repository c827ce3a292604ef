#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "game/frame/ComDelegate.h"

class UScene_Ingame;

// The stage timer and the stage label: a countdown through the stage levels, counting up in the boss fight.
class UIG_Timer : public qv::Component {
public:
    qv::Ref<qv::Text> T_Timer;
    qv::Ref<qv::Text> T_SpawnLevel;
    qv::Ref<UScene_Ingame> SceneIngame;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    void _DG_ChangedGameState();

private:
    bool _IsRunning() const;
    void _ShowTime(float time);

    ComDelegate::Handle _stateListener = 0;
};
