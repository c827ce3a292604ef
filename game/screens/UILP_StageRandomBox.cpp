/*
 * Draws a random buff after an ad and shows the draw as a spinning roulette. The result lives in
 * the account's AdvertisementBuffID, which both display slots read through ChosenBuff. OnAD leads
 * through the ad's success callback to _RulletStart, which locks the buttons, starts the spin and
 * stores the draw at once. The event of the animation then calls _FinishEvent, which shows the
 * result as the start bonus and frees the buttons.
 */
#include "game/screens/UILP_StageRandomBox.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Random.h"
#include "game/account/UAccountData.h"
#include "game/frame/FMath.h"
#include "game/frame/UProjectMng.h"
#include "game/frame/assert_cs.h"
#include "game/screens/FLobbyText.h"
#include "game/services/UAdvertisementMng.h"
#include "game/tables/FText.h"
#include "game/tables/UTableManager.h"

QV_COMPONENT(UILP_StageRandomBox) {
    t.Inherit<UIB_Popup>()
        .Field("ADBuffList", &UILP_StageRandomBox::ADBuffList)
        .Field("Img_StartBuffType", &UILP_StageRandomBox::Img_StartBuffType)
        .Field("T_StartBuffValue", &UILP_StageRandomBox::T_StartBuffValue)
        .Field("Img_SelectBuffType", &UILP_StageRandomBox::Img_SelectBuffType)
        .Field("T_SelectBuffValue", &UILP_StageRandomBox::T_SelectBuffValue)
        .Field("Btn_Cancel", &UILP_StageRandomBox::Btn_Cancel)
        .Field("Btn_AD", &UILP_StageRandomBox::Btn_AD)
        .Field("T_ADBuffDesc", &UILP_StageRandomBox::T_ADBuffDesc)
        .Field("AnimEvent", &UILP_StageRandomBox::AnimEvent)
        .Method("OnAD", &UILP_StageRandomBox::OnAD)
        .Method("_FinishEvent", &UILP_StageRandomBox::_FinishEvent);
}

namespace {

// Null while no bonus is drawn: an id of 0 stands for none and is never looked up.
const FTable_Buff::INFO* ChosenBuff() {
    UAccountData* account = UAccountData::Inst();
    UTableManager* tables = UTableManager::Inst();
    if (!account || !tables || account->AdvertisementBuffID == 0) return nullptr;
    return tables->Buff.Get(account->AdvertisementBuffID);
}

void ShowBuff(const FTable_Buff::INFO& buff, const qv::Ref<qv::Image>& icon, const qv::Ref<qv::Text>& value) {
    if (icon) {
        icon->sprite = "InGame/Buff/" + buff.BuffIcon;
        icon->color = {1, 1, 1, 1};  // the empty slot's icon is see-through
    }
    // The value is a fraction, so 0.15 reads 15%. Rounding keeps a product such as 14.999999 from
    // being cut to 14.
    if (value) value->text = std::to_string(FMath::RoundToInt(buff.Value01 * 100)) + "%";
}

}  // namespace

void UILP_StageRandomBox::Awake() {
    if (AnimEvent) {
        // The callback holds a handle instead of the bare pointer and tests it before each use.
        const qv::Ref<UILP_StageRandomBox> self(this);
        AnimEvent->EventDelegate.Add([self] {
            if (self) self->_FinishEvent();
        });
        _Animation = AnimEvent->gameObject().GetComponent<qv::Animator>();
    }
    // Shows a bonus drawn earlier, if the account still holds one.
    _ApplyStartRullet();
}

// Without a bonus only the description changes, to the general text; the icon and value keep their
// present look.
void UILP_StageRandomBox::_ApplyStartRullet() {
    if (const FTable_Buff::INFO* buff = ChosenBuff()) {
        ShowBuff(*buff, Img_StartBuffType, T_StartBuffValue);
        if (T_ADBuffDesc) T_ADBuffDesc->text = FLobbyText::ByHash(buff->DescHash);
    } else if (T_ADBuffDesc) {
        T_ADBuffDesc->text = FText::Get("T_POP_RANDOMSTAT01");
    }
}

void UILP_StageRandomBox::OnAD() {
    UProjectMng* mng = UProjectMng::Inst();
    UAdvertisementMng* ads = mng ? mng->AdMng.get() : nullptr;
    assert_cs::set(ads != nullptr, "UAdvertisementMng 없음");
    if (!ads) return;
    const qv::Ref<UILP_StageRandomBox> self(this);
    ads->ShowAd(
        [self] {
            // The roulette turns only from this callback, so merely asking for the ad draws
            // nothing.
            if (self) self->_AD_Success();
        },
        nullptr);
}

void UILP_StageRandomBox::_AD_Success() { _RulletStart(); }

void UILP_StageRandomBox::_RulletStart() {
    // Both buttons stay locked until _FinishEvent, so the popup can't be cancelled or rolled again
    // in mid-spin.
    if (Btn_Cancel) Btn_Cancel->SetInteractable(false);
    if (Btn_AD) Btn_AD->SetInteractable(false);
    if (_Animation) _Animation->Play(SpinState, 0);
    assert_cs::set(!ADBuffList.empty(), "ADBuffList 비어 있음");
    UAccountData* account = UAccountData::Inst();
    if (ADBuffList.empty() || !account) return;
    // The draw is settled as the spin starts and overwrites the previous bonus; the animation only
    // plays it out.
    account->AdvertisementBuffID = ADBuffList[qv::Random::Range(0, static_cast<int>(ADBuffList.size()))];
    // Has to follow the assignment, because it reads the buff back from the account.
    _ApplySelectRullet();
}

void UILP_StageRandomBox::_ApplySelectRullet() {
    const FTable_Buff::INFO* buff = ChosenBuff();
    assert_cs::set(buff != nullptr, "선택된 버프 없음");
    if (buff) ShowBuff(*buff, Img_SelectBuffType, T_SelectBuffValue);
}

void UILP_StageRandomBox::_FinishEvent() {
    // Moves the new bonus into the start slot only now, so that slot keeps the old one while the
    // roulette spins.
    _ApplyStartRullet();
    if (Btn_Cancel) Btn_Cancel->SetInteractable(true);
    if (Btn_AD) Btn_AD->SetInteractable(true);
}
