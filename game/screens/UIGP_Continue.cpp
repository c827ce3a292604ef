/*
 * Offers a revive for crystals or leads on to the result screen. Opening the popup already settles
 * the run's gold, and each of the two buttons then closes it, except when the crystals do not
 * cover the price.
 */
#include "game/screens/UIGP_Continue.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Engine.h"
#include "game/account/UAccountData.h"
#include "game/actors/UPlayer.h"
#include "game/frame/FNumberText.h"
#include "game/screens/UIGP_Result.h"
#include "game/screens/UIG_Main.h"
#include "game/stage/UPlayerData.h"
#include "game/stage/UScene_Ingame.h"
#include "game/tables/FText.h"
#include "game/ui/UI_Manager.h"

QV_COMPONENT(UIGP_Continue) {
    t.Inherit<UIB_Popup>()
        .Field("ContinueNeedCristal", &UIGP_Continue::ContinueNeedCristal)
        .Field("T_Body", &UIGP_Continue::T_Body)
        .Method("OnContinue", &UIGP_Continue::OnContinue)
        .Method("OnResult", &UIGP_Continue::OnResult);
}

// The gold is moved before the player chooses, so neither button has to do it.
void UIGP_Continue::Awake() {
    if (UPlayerData* run = UPlayerData::Inst()) run->DoTransientGoldToAccountGold();
    if (T_Body)
        T_Body->text = FText::Format(FText::Get("T_HUD_Continue_Body"),
                                     {FNumberText::Grouped(static_cast<double>(ContinueNeedCristal))});
}

void UIGP_Continue::OnContinue() {
    if (qv::Engine::Get().input().touchCount() >= 2) return;
    UAccountData* account = UAccountData::Inst();
    if (!account) return;
    // At a price of 10, a balance of 10 is enough; with 9 the message appears and the popup stays
    // open for another choice.
    if (account->GetAccountData().Cristal < ContinueNeedCristal) {
        if (UI_Manager* ui = UI_Manager::Inst())
            ui->OpenMessageBox(eUI_MSG_BTN_TYPE::Done, "T_POP_ZEMPROCESS_INGAME", nullptr, nullptr);
        return;
    }
    OnClose();
    if (const UScene_Ingame* stage = UScene_Ingame::Inst())
        if (UPlayer* player = stage->Player.get()) player->OnRevive(true);
    // The price is added as a negative amount, and saving follows so that the stored balance
    // includes it.
    account->AddCristal(-ContinueNeedCristal);
    account->SaveLocal();
}

// The result prefab is held by the HUD, so both HUD and UI manager are needed. SetInfo is called
// only if the popup really opened.
void UIGP_Continue::OnResult() {
    if (qv::Engine::Get().input().touchCount() >= 2) return;
    OnClose();
    UIG_Main* hud = UIG_Main::Inst();
    UI_Manager* ui = UI_Manager::Inst();
    if (!hud || !ui) return;
    if (auto* result = ui->OpenPopup<UIGP_Result>(hud->ResultPrefab)) result->SetInfo(false);
}
