#pragma once
#include "engine/core/Object.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/frame/FUIPrefabPath.h"
#include "game/ui/UIB_Popup.h"
#include "game/ui/UToggleGroupControl.h"

// The options panel: volumes, the skill button's side, the frame-rate quality, coupons, log-out
// and quitting. Every change is saved to the device settings at once.
class UIBP_Option : public UIB_Popup {
public:
    FUIPrefabPath CouponPrefabPath;
    qv::Ref<qv::Slider> Sld_BGMVolume;
    qv::Ref<qv::Slider> Sld_SoundVolume;
    qv::Ref<qv::Text> T_Logout;
    qv::Ref<UToggleGroupControl> TGGroup_FrameQuality;
    // 0: the skill button on the left, 1: on the right.
    qv::Ref<UToggleGroupControl> TGCon_SkillBtnPosition;
    // The way into the developer panel, shown only in a developer run.
    qv::Ref<qv::GameObject> Btn_Cheat;
    FUIPrefabPath CheatPrefabPath;

    void OnBGMVolume(float val);
    void OnSoundVolume(float val);
    void OnSkillBtnPosition(int index);
    void OnFrameQuality(int quality);
    void OnCoupon();
    void OnLogout();
    void OnExit();
    void OnCheat();

    void _OnLogOut();
    void _DoExit();

protected:
    void Awake() override;
};
