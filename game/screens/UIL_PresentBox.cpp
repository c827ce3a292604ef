/*
 * Runs two gift boxes, one opened by waiting and one by watching an ad, on state kept in the
 * account data, so the component holds no timer or count of its own. The time box is worked out
 * again in each Update from the stored time of its last reward. The ad box is redrawn when its
 * count may have changed: at Awake, after a rewarded ad and on the account's next-day call. Both
 * pay through _DoReward, then change the account, save it and redraw.
 */
#include "game/screens/UIL_PresentBox.h"

#include <cstdio>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Random.h"
#include "game/account/UAccountData.h"
#include "game/frame/FTime.h"
#include "game/frame/UProjectMng.h"
#include "game/frame/assert_cs.h"
#include "game/services/UAdvertisementMng.h"
#include "game/tables/UTableManager.h"

QV_COMPONENT(UIL_PresentBox) {
    t.Field("Btn_TimeBox", &UIL_PresentBox::Btn_TimeBox)
        .Field("T_TimerBox", &UIL_PresentBox::T_TimerBox)
        .Field("Img_TimeBoxNew", &UIL_PresentBox::Img_TimeBoxNew)
        .Field("Btn_ADBox", &UIL_PresentBox::Btn_ADBox)
        .Field("T_AdBox", &UIL_PresentBox::T_AdBox)
        .Method("OnOpenTimeBox", &UIL_PresentBox::OnOpenTimeBox)
        .Method("OnOpenADBox", &UIL_PresentBox::OnOpenADBox);
}

void UIL_PresentBox::Awake() {
    if (UAccountData* account = UAccountData::Inst()) {
        const qv::Ref<UIL_PresentBox> self(this);
        _nextDayHandle = account->NextDayDelegate.Add([self] {
            if (self) self->_DG_NextDay();
        });
    }
    _UpdateTimeBox();
    _InitADBox();
}

void UIL_PresentBox::OnDestroy() {
    // Tested before Inst is called, so a shutdown ends here without touching the account or its
    // delegate.
    if (!UAccountData::_IsInstance() || UAccountData::appIsClosing()) return;
    if (UAccountData* account = UAccountData::Inst()) account->NextDayDelegate.Remove(_nextDayHandle);
}

void UIL_PresentBox::Update() { _UpdateTimeBox(); }

void UIL_PresentBox::_DG_NextDay() { _InitADBox(); }

void UIL_PresentBox::_UpdateTimeBox() {
    UAccountData* account = UAccountData::Inst();
    if (!account) return;
    const float elapsed = FTime::UT2Sec(FTime::LocalUT() - account->GetAccountData().PresentBox_TimeBox_LastRewardUT);
    // With a wait of 14400 seconds and 14000 elapsed, 400 remain: the button is off and the label
    // reads 00:06:40.
    const float remaining = account->PresentBox_TimeBox_RewardSec - elapsed;
    const bool ready = remaining <= 0;
    if (Btn_TimeBox) Btn_TimeBox->SetInteractable(ready);
    if (Img_TimeBoxNew) Img_TimeBoxNew->gameObject().SetActive(ready);
    if (T_TimerBox) {
        T_TimerBox->gameObject().SetActive(!ready);
        if (!ready) T_TimerBox->text = _TimeBoxText(remaining);
    }
}

std::string UIL_PresentBox::_TimeBoxText(float time) {
    // Adding 0.98 before the cut turns 59.5 into 60, shown as 00:01:00, while 59.01 still gives
    // 59.
    const long long s = static_cast<long long>(time + 0.98f);
    const long long hours = s / 3600;
    const long long minutes = (s / 60) % 60;
    long long seconds = s % 60;
    // A rest of 0.01 is cut to 0 above although the box is not ready yet, so one second is shown.
    if (hours == 0 && minutes == 0 && seconds == 0) seconds = 1;
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%02lld:%02lld:%02lld", hours, minutes, seconds);
    return buffer;
}

void UIL_PresentBox::_DoReward(eGOODS_GROUP group) {
    UTableManager* tables = UTableManager::Inst();
    const FTable_PresentBox::INFO* row = tables ? tables->PresentBox.GetRandom(group) : nullptr;
    if (!row) return;
    // A row with CountMax below CountMin is drawn as if both were CountMin: 5 and 2 call Range(5,
    // 6).
    const int high = std::max(row->CountMin, row->CountMax);
    FGoods reward;
    reward.Type = row->GoodsType;
    reward.Amount = qv::Random::Range(row->CountMin, high + 1);
    reward.DoReward(false, true);
}

void UIL_PresentBox::OnOpenTimeBox() {
    UAccountData* account = UAccountData::Inst();
    if (!account) return;
    _DoReward(eGOODS_GROUP::PresentTimeBox);
    account->GetAccountData().PresentBox_TimeBox_LastRewardUT = FTime::LocalUT();
    account->SaveLocal();
    // Redraws at once, so the button and the countdown do not wait for the next Update.
    _UpdateTimeBox();
}

void UIL_PresentBox::OnOpenADBox() {
    UProjectMng* mng = UProjectMng::Inst();
    UAdvertisementMng* ads = mng ? mng->AdMng.get() : nullptr;
    assert_cs::set(ads != nullptr, "OnOpenADBox : no advertisement manager");
    if (!ads) return;
    const qv::Ref<UIL_PresentBox> self(this);
    // Asking for the ad pays nothing; the reward hangs on the first callback, which may come after
    // this screen is gone.
    ads->ShowAd(
        [self] {
            if (self) self->_AD_Success();
        },
        nullptr);
}

void UIL_PresentBox::_AD_Success() {
    UAccountData* account = UAccountData::Inst();
    if (!account) return;
    _DoReward(eGOODS_GROUP::PresentADBox);
    account->GetAccountData().PresentBox_ADBox_RemainRewardCount -= 1;
    // One save covers both the reward and the lowered count.
    account->SaveLocal();
    _InitADBox();
}

void UIL_PresentBox::_InitADBox() {
    UAccountData* account = UAccountData::Inst();
    if (!account) return;
    const int remain = account->GetAccountData().PresentBox_ADBox_RemainRewardCount;
    if (Btn_ADBox) Btn_ADBox->SetInteractable(remain > 0);
    if (T_AdBox)
        T_AdBox->text = std::to_string(remain) + " / " + std::to_string(account->PresentBox_ADBox_MaxRewardCount);
}
