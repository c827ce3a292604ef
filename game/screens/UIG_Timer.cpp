/*
 * Shows the stage's clock and a label for its current state. The label changes only when the stage
 * reports a new state, while Update rewrites the clock each frame as long as _IsRunning accepts
 * the state. Awake subscribes and OnDestroy removes the handle from the same stage.
 */
#include "game/screens/UIG_Timer.h"

#include "engine/assets/TypeRegistry.h"
#include "game/frame/assert_cs.h"
#include "game/screens/FScreenText.h"
#include "game/stage/UScene_Ingame.h"

QV_COMPONENT(UIG_Timer) { t.Field("T_Timer", &UIG_Timer::T_Timer).Field("T_SpawnLevel", &UIG_Timer::T_SpawnLevel); }

void UIG_Timer::Awake() {
    SceneIngame = UScene_Ingame::Inst();
    if (!SceneIngame) return;
    _stateListener = SceneIngame->_ChangedGameState.Add([self = qv::Ref<UIG_Timer>(this)] {
        if (self) self->_DG_ChangedGameState();
    });
    // The delegate reports changes only, so the state already reached is shown by hand.
    _DG_ChangedGameState();
}

void UIG_Timer::OnDestroy() {
    if (SceneIngame) SceneIngame->_ChangedGameState.Remove(_stateListener);
}

void UIG_Timer::_DG_ChangedGameState() {
    const UScene_Ingame* stage = SceneIngame.get();
    if (!stage) return;
    std::string label;
    switch (stage->GetGameState()) {
        case eGAME_STATE::Playing_NormalRegion:
        case eGAME_STATE::Next_NormalRegion: label = "Stage " + std::to_string(stage->CurSpawnLevel) + " / 15"; break;
        case eGAME_STATE::Playing_NormalRegion_LastStage: label = "Last Stage"; break;
        case eGAME_STATE::Next_BossRegion:
        case eGAME_STATE::Playing_BossRegion:
        case eGAME_STATE::End_Clear: label = "Boss Stage"; break;
        case eGAME_STATE::None:
        case eGAME_STATE::Ready_NormalRegion:
        case eGAME_STATE::Result:
            // These states show nothing. _IsRunning rejects them too, otherwise Update would fill
            // the clock again on the next frame.
            if (T_Timer) T_Timer->text.clear();
            if (T_SpawnLevel) T_SpawnLevel->text.clear();
            return;
        default: assert_cs::set(false, "UIG_Timer : " + EnumName(stage->GetGameState())); return;
    }
    // Puts the full stage time on the clock until Update next writes the remaining time.
    _ShowTime(stage->NormalRegion_StageTime);
    if (T_SpawnLevel) T_SpawnLevel->text = label;
}

// Reads SceneIngame without a test, so the caller must check it first, as Update does.
bool UIG_Timer::_IsRunning() const {
    switch (SceneIngame->GetGameState()) {
        case eGAME_STATE::Playing_NormalRegion:
        case eGAME_STATE::Playing_NormalRegion_LastStage:
        case eGAME_STATE::Next_NormalRegion:
        case eGAME_STATE::Next_BossRegion:
        case eGAME_STATE::Playing_BossRegion:
        case eGAME_STATE::End_Clear: return true;
        default: return false;
    }
}

void UIG_Timer::Update() {
    if (SceneIngame && _IsRunning()) _ShowTime(SceneIngame->RemainStateTime);
}

void UIG_Timer::_ShowTime(float time) {
    if (T_Timer) T_Timer->text = FScreenText::Clock(time);
}
