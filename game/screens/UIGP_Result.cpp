/*
 * Shows the figures of a finished run and books its outcome. SetInfo does the booking in a fixed
 * order: score, first-clear reward, then the run's gold to the account. Update afterwards only
 * animates the gold and kill counts from copies taken in SetInfo. The buttons then lead to the
 * lobby, to another run for the price of a play, or to an advertisement that adds a share of the
 * run's gold.
 */
#include "game/screens/UIGP_Result.h"

#include <algorithm>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/account/UAccountData.h"
#include "game/account/UGlobalData.h"
#include "game/frame/FMath.h"
#include "game/frame/FNumberText.h"
#include "game/frame/IBGMPlayer.h"
#include "game/frame/USoundManager.h"
#include "game/frame/UProjectMng.h"
#include "game/screens/FScreenText.h"
#include "game/services/UAdvertisementMng.h"
#include "game/services/UPlatform.h"
#include "game/stage/UPlayerData.h"
#include "game/stage/UScene_Ingame.h"
#include "game/tables/FText.h"
#include "game/ui/UI_Manager.h"

QV_COMPONENT(UIGP_Result) {
    t.Inherit<UIB_Popup>()
        .Field("T_PlanetUnlimit", &UIGP_Result::T_PlanetUnlimit)
        .Field("T_GainGold", &UIGP_Result::T_GainGold)
        .Field("T_ADAddGold", &UIGP_Result::T_ADAddGold)
        .Field("T_Time", &UIGP_Result::T_Time)
        .Field("T_KillCount", &UIGP_Result::T_KillCount)
        .Field("ADGoldRate", &UIGP_Result::ADGoldRate)
        .Field("Btn_Ads", &UIGP_Result::Btn_Ads)
        .Field("Btn_Restart", &UIGP_Result::Btn_Restart)
        .Field("Sound_Clear", &UIGP_Result::Sound_Clear)
        .Field("T_Title", &UIGP_Result::T_Title)
        .Field("Img_Header", &UIGP_Result::Img_Header)
        .Field("WinColor", &UIGP_Result::WinColor)
        .Field("LossColor", &UIGP_Result::LossColor)
        .Field("CountUpTime", &UIGP_Result::CountUpTime)
        .Method("OnToLobby", &UIGP_Result::OnToLobby)
        .Method("OnRestart", &UIGP_Result::OnRestart)
        .Method("OnAdvertisement", &UIGP_Result::OnAdvertisement);
}

namespace {
void SetShown(const qv::Ref<qv::Text>& text, bool shown) {
    if (text) text->gameObject().SetActive(shown);
}
}  // namespace

void UIGP_Result::SetInfo(bool clear) {
    UPlayerData* run = UPlayerData::Inst();
    UAccountData* account = UAccountData::Inst();
    // Without run data the count-up never starts, since _countElapsed keeps its negative value,
    // and the score and the gold transfer below are skipped too.
    if (run) {
        _gold = run->SavedGainGold;
        _kills = run->KillMonsterCount;
        _ShowCounts(1);
        _countElapsed = 0;  // then counted up from nothing on screen
        if (T_Time) T_Time->text = FNumberText::Grouped(run->PlayScaledTime) + "sec";
    }
    if (T_Title) T_Title->text = FText::Get(clear ? "T_HUD_Result_Win" : "T_HUD_Result_Loss");
    if (Img_Header) Img_Header->color = clear ? WinColor : LossColor;
    // Both lines are hidden first and come back when earned: this one in _DG_AdSuccess, the other
    // in _PayFirstClear. The hiding therefore has to come before the call to _PayFirstClear below.
    SetShown(T_ADAddGold, false);
    SetShown(T_PlanetUnlimit, false);
    // The run is over: the stage music gives way to the result's, with a fanfare after a clear.
    FBGMRoute::PlayBGM(eSOUND_BGM_TYPE::InGame_Result);
    if (clear)
        if (USoundManager* sound = USoundManager::Inst()) sound->PlaySound(Sound_Clear, eSOUND_TYPE::Sound2D, nullptr);

    // Must come before _PayFirstClear, which raises CurPlanetLevel. After a first clear of planet
    // 5 the score is still worked out with 5, although the account stands at 6 when SetInfo
    // returns.
    if (run && account)
        if (UPlatform* platform = UPlatform::Inst())
            platform->OnGPGS_LeaderBoard_Set(
                UPlatform::RunScore(run->KillMonsterCount, account->GetAccountData().CurPlanetLevel));

    // The flag goes from 0 to 1 at the first result shown, won or lost, and the global data is
    // saved only on that change.
    if (UGlobalData* global = UGlobalData::Inst())
        if (global->GetGlobalData().EnableTutorial_StatUp == 0) {
            global->GetGlobalData().EnableTutorial_StatUp = 1;
            global->SaveGlobalData();
        }

    if (clear) {
        if (UPlatform* platform = UPlatform::Inst()) platform->OnGPGS_AchievementCheck_NewWorld();
        _PayFirstClear();
    }
    // Done for a defeat as well as a clear. The figures on screen do not depend on it, as _gold
    // was copied above.
    if (run) run->DoTransientGoldToAccountGold();
}

// Writes both counts at a point of the count-up, with share from 0 to 1. The curve starts fast and
// slows towards the end: a share of 0.5 gives 1 - 0.5 * 0.5 = 0.75, so 1000 gold reads 750. A
// share of 1 gives the exact figures.
void UIGP_Result::_ShowCounts(float share) {
    const double eased = 1 - (1 - share) * (1 - share);
    if (T_GainGold) T_GainGold->text = FNumberText::Grouped(static_cast<double>(_gold) * eased);
    if (T_KillCount) T_KillCount->text = "Kill " + FNumberText::Grouped(static_cast<double>(_kills) * eased);
}

void UIGP_Result::Update() {
    if (_countElapsed < 0) return;
    // The popup holds the game's time: count in real time.
    _countElapsed += qv::Time::unscaledDeltaTime();
    // A CountUpTime of zero or less jumps straight to the full figures and avoids the division.
    // The cap at 1 keeps a long frame from overshooting them.
    const float share = CountUpTime > 0 ? std::min(1.0f, _countElapsed / CountUpTime) : 1.0f;
    _ShowCounts(share);
    // Reached after the final figures are written, so the following frames leave the texts alone.
    if (share >= 1) _countElapsed = -1;
}

// Pays the reward for the newest planet and opens the next. Call it once per clear: it leaves both
// levels equal again, so the check below would let a second call through for the following planet.
void UIGP_Result::_PayFirstClear() {
    UAccountData* account = UAccountData::Inst();
    const UScene_Ingame* stage = UScene_Ingame::Inst();
    if (!account || !stage) return;
    FAccountData& data = account->GetAccountData();
    if (data.CurPlanetLevel != data.MaxPlanetLevel) return;  // an older planet: no first-clear reward

    // Read before the increment, so the amounts and the message belong to the planet just cleared.
    // With both levels at 3, the reward is that of planet 3, then both become 4 and
    // T_PlanetUnlimit names 4.
    const int L = data.MaxPlanetLevel;
    const std::int64_t gold = stage->GetFirstPlanetClear_Gold(L);
    const std::int64_t cristal = stage->GetFirstPlanetClear_Cristal(L);
    account->AddGold(gold);
    account->AddCristal(cristal);
    if (UI_Manager* ui = UI_Manager::Inst()) {
        ui->OpenMessageBox_Str(eUI_MSG_BTN_TYPE::Done,
                               FText::Format(FText::Get("T_BossClear_Reward"),
                                             {std::to_string(L), FNumberText::Grouped(static_cast<double>(gold)),
                                              FNumberText::Grouped(static_cast<double>(cristal))}),
                               nullptr, nullptr);
        if (L == 1) ui->OpenMessageBox(eUI_MSG_BTN_TYPE::Done, "T_Stage_Lock", nullptr, nullptr);
    }
    data.MaxPlanetLevel += 1;
    data.CurPlanetLevel = data.MaxPlanetLevel;
    // Comes after the gold, the cristal and both levels have changed, so one save covers the whole
    // reward.
    account->SaveLocal();
    account->ClearMaxPlanetLevel = true;
    if (T_PlanetUnlimit) {
        T_PlanetUnlimit->text =
            FText::Format(FText::Get("T_RESULT_NextStageStep"), {std::to_string(data.MaxPlanetLevel)});
        SetShown(T_PlanetUnlimit, true);
    }
    // By now CurPlanetLevel names the next planet, no longer the one this result is about.
    if (Btn_Restart) Btn_Restart->gameObject().SetActive(false);
}

// Shared by both ways out of the panel, so a run counts as a try whether the player goes to the
// lobby or plays again.
void UIGP_Result::_CountTry() {
    if (UAccountData* account = UAccountData::Inst()) {
        account->GetExtraData01().TryInGameCount += 1;
        account->SaveExtra01();
    }
}

void UIGP_Result::OnToLobby() {
    if (qv::Engine::Get().input().touchCount() >= 2) return;
    _CountTry();
    if (UProjectMng* project = UProjectMng::Inst()) project->OpenScene("Lobby", false);
}

void UIGP_Result::OnRestart() {
    if (qv::Engine::Get().input().touchCount() >= 2) return;
    UAccountData* account = UAccountData::Inst();
    if (!account) return;
    // A refused restart changes nothing: no play is spent, no try is counted and the panel stays
    // open.
    if (!account->IsEnableConsumePlay()) {
        if (UI_Manager* ui = UI_Manager::Inst())
            ui->OpenMessageBox(eUI_MSG_BTN_TYPE::Done, "T_POP_PLAYCHECK01", nullptr, nullptr);
        return;
    }
    account->ConsumePlay();
    account->SaveLocal();
    account->AdvertisementBuffID = 0;
    _CountTry();
    if (UProjectMng* project = UProjectMng::Inst()) project->OpenScene("Map01", true);
}

void UIGP_Result::OnAdvertisement() {
    if (qv::Engine::Get().input().touchCount() >= 2) return;
    // Switched off before the request so that one offer cannot be started twice. Only _DG_AdFailed
    // switches it back on, so after a success it stays off.
    if (Btn_Ads) Btn_Ads->SetInteractable(false);
    // The advertisement may finish after the panel is gone, so both callbacks hold a Ref and test
    // it before use.
    const qv::Ref<UIGP_Result> self(this);
    const ComDelegate success = [self] {
        if (self) self->_DG_AdSuccess();
    };
    const ComDelegate failed = [self] {
        if (self) self->_DG_AdFailed();
    };
    UProjectMng* project = UProjectMng::Inst();
    // A missing project or advertisement manager takes the same path as a failed advertisement,
    // which gives the button back.
    if (UAdvertisementMng* ads = project ? project->AdMng.get() : nullptr) ads->ShowAd(success, failed);
    else _DG_AdFailed();
}

void UIGP_Result::_DG_AdSuccess() {
    const UPlayerData* run = UPlayerData::Inst();
    UAccountData* account = UAccountData::Inst();
    if (!run || !account) return;
    // With the default rate of 0.5, a run that gained 1000 gold adds 500.
    const std::int64_t n =
        FMath::RoundToInt64(static_cast<double>(ADGoldRate * static_cast<float>(run->SavedGainGold)));
    if (T_ADAddGold) {
        T_ADAddGold->text =
            FText::Format(FText::Get("T_HUD_Result_AdGold"), {FNumberText::Grouped(static_cast<double>(n))});
        SetShown(T_ADAddGold, true);
    }
    // Goes straight to the account, since SetInfo has already moved the run's own gold there, and
    // needs its own save.
    account->AddGold(n);
    account->SaveLocal();
}

void UIGP_Result::_DG_AdFailed() {
    if (Btn_Ads) Btn_Ads->SetInteractable(true);
}
