#pragma once
#include <cstdint>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/UIB_Popup.h"
#include "game/ui/UIInteractable.h"
#include "game/ui/UI_AniEvent.h"

// The stage box: a roulette, paid by a reward offer, that draws the start bonus (a buff) of the
// next stage. Each roll replaces the bonus.
class UILP_StageRandomBox : public UIB_Popup {
public:
    // The roulette state that spins; its clip's event ends the spin.
    static constexpr const char* SpinState = "Spin";

    std::vector<std::int32_t> ADBuffList;
    qv::Ref<qv::Image> Img_StartBuffType;
    qv::Ref<qv::Text> T_StartBuffValue;
    qv::Ref<qv::Image> Img_SelectBuffType;
    qv::Ref<qv::Text> T_SelectBuffValue;
    qv::Ref<UIInteractable> Btn_Cancel;
    qv::Ref<UIInteractable> Btn_AD;
    qv::Ref<qv::Text> T_ADBuffDesc;
    qv::Ref<UI_AniEvent> AnimEvent;

    void OnAD();
    void _FinishEvent();

protected:
    void Awake() override;

private:
    void _ApplyStartRullet();
    void _ApplySelectRullet();
    void _RulletStart();
    void _AD_Success();

    qv::Ref<qv::Animator> _Animation;
};
