#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/ui/UIB_Popup.h"
#include "game/ui/UIInteractable.h"

// The end of a run: time, kills and gold; the first clear of the newest planet pays and opens the
// next one; the gold bonus of a reward offer; back to the lobby or play again.
class UIGP_Result : public UIB_Popup {
public:
    qv::Ref<qv::Text> T_PlanetUnlimit;
    qv::Ref<qv::Text> T_GainGold;
    qv::Ref<qv::Text> T_ADAddGold;
    qv::Ref<qv::Text> T_Time;
    qv::Ref<qv::Text> T_KillCount;
    float ADGoldRate = 0.5f;  // share of the run's gold the reward offer adds
    qv::Ref<UIInteractable> Btn_Ads;
    qv::Ref<qv::Button> Btn_Restart;
    qv::AudioClipPtr Sound_Clear;  // the fanfare of a cleared planet

    void SetInfo(bool clear);

    void OnToLobby();
    void OnRestart();
    void OnAdvertisement();

private:
    void _PayFirstClear();
    void _DG_AdSuccess();
    void _DG_AdFailed();
    static void _CountTry();
};
