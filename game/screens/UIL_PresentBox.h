#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/frame/ComDelegate.h"
#include "game/tables/FGoods.h"

// The lobby's two free gifts: the time box, ready again a few hours after it was opened, and the
// reward box, a few times a day.
class UIL_PresentBox : public qv::Component {
public:
    qv::Ref<qv::Button> Btn_TimeBox;
    qv::Ref<qv::Text> T_TimerBox;
    qv::Ref<qv::Image> Img_TimeBoxNew;
    qv::Ref<qv::Button> Btn_ADBox;
    qv::Ref<qv::Text> T_AdBox;

    void OnOpenTimeBox();
    void OnOpenADBox();

    // The countdown as hh:mm:ss, rounded up and never 00:00:00.
    static std::string _TimeBoxText(float time);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void _UpdateTimeBox();
    void _InitADBox();
    void _AD_Success();
    void _DG_NextDay();
    // Pays one reward of the group's table, drawn by weight, without saving.
    static void _DoReward(eGOODS_GROUP group);

    ComDelegate::Handle _nextDayHandle = 0;
};
