#pragma once
#include <cstdint>

#include "engine/ui/Image.h"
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
    qv::AudioClipPtr Sound_Clear;   // the fanfare of a cleared planet
    qv::Ref<qv::Text> T_Title;      // says whether the planet was cleared
    qv::Ref<qv::Image> Img_Header;  // gold for a clear, a dark red for a defeat
    qv::Vec4 WinColor{0.78f, 0.56f, 0.16f, 1};
    qv::Vec4 LossColor{0.45f, 0.14f, 0.2f, 1};
    float CountUpTime = 1.0f;  // real seconds the kills and gold take to count up to the run's figures

    void SetInfo(bool clear);

    void OnToLobby();
    void OnRestart();
    void OnAdvertisement();
    void Update() override;

private:
    void _PayFirstClear();
    void _DG_AdSuccess();
    void _DG_AdFailed();
    static void _CountTry();
    void _ShowCounts(float share);

    float _countElapsed = -1;  // below zero: not counting
    std::int64_t _gold = 0;
    int _kills = 0;
};
