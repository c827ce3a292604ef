/*
 * Maps the concrete type of an open popup to the button the bot should tap next. It only looks the
 * button up: the caller does the tapping, and must expect a null button. An ability offer also
 * yields the id of the chosen ability, so that the caller can record it once the tap goes through.
 */
#include "game/autoplay/FAutoPlayStagePopups.h"

#include <string>

#include "game/account/UAccountData.h"
#include "game/actors/UPlayer.h"
#include "game/actors/UStatBase.h"
#include "game/autoplay/FAutoPlayAbilityChoice.h"
#include "game/autoplay/FAutoPlayFinger.h"
#include "game/autoplay/FAutoPlayMenus.h"
#include "game/screens/UIGP_AbilitySelect.h"
#include "game/screens/UIGP_BossAppear.h"
#include "game/screens/UIGP_Continue.h"
#include "game/screens/UIGP_Pause.h"
#include "game/screens/UIGP_Result.h"
#include "game/stage/UScene_Ingame.h"

namespace {

float PlayerHPRate() {
    const UScene_Ingame* stage = UScene_Ingame::Inst();
    const UPlayer* player = stage ? stage->Player.get() : nullptr;
    const UStatBase* stat = player ? player->GetStat() : nullptr;
    // Without a stage, player or stat the rate is 1, as at full health; the check on the maximum
    // keeps the division from zero.
    return stat && stat->GetMaxHP() > 0 ? stat->GetCurHP() / stat->GetMaxHP() : 1.0f;
}

FAutoPlayStagePopups::FTap ChooseAbility(UIGP_AbilitySelect& offer, bool randomPicks) {
    std::array<std::int32_t, FAutoPlayAbilityChoice::OfferCount> ids{};
    for (int i = 0; i < FAutoPlayAbilityChoice::OfferCount; ++i) ids[i] = offer.AbilityIDs[static_cast<std::size_t>(i)];
    const int index =
        randomPicks ? FAutoPlayAbilityChoice::ChooseAtRandom(ids) : FAutoPlayAbilityChoice::Choose(ids, PlayerHPRate());
    // One index picks both the button and the id, so card order and AbilityIDs order must agree:
    // index 1 gives Panel/Card1 and ids[1].
    return {FindShownButton(&offer, "Panel/Card" + std::to_string(index)), ids[static_cast<std::size_t>(index)]};
}

qv::Button* AnswerContinue(UIGP_Continue& offer) {
    UAccountData* account = UAccountData::Inst();
    // Holding exactly the price is enough; without an account the bot gives up.
    const bool affordable = account && account->GetAccountData().Cristal >= offer.ContinueNeedCristal;
    return FindShownButton(&offer, affordable ? "Panel/Btn_Continue" : "Panel/Btn_GiveUp");
}

}  // namespace

bool FAutoPlayStagePopups::IsResult(const UIB_Popup& popup) { return dynamic_cast<const UIGP_Result*>(&popup); }

FAutoPlayStagePopups::FTap FAutoPlayStagePopups::NextTap(UIB_Popup& popup, bool randomPicks) {
    if (auto* offer = dynamic_cast<UIGP_AbilitySelect*>(&popup)) return ChooseAbility(*offer, randomPicks);
    // AbilityID stays 0 here and below, which tells the caller that no ability is taken.
    if (auto* offer = dynamic_cast<UIGP_Continue*>(&popup)) return {AnswerContinue(*offer)};
    if (IsResult(popup)) return {FindShownButton(&popup, "Panel/Btn_Lobby")};
    if (dynamic_cast<UIGP_BossAppear*>(&popup)) return {FindShownButton(&popup, "Panel/Btn_Ready")};
    if (dynamic_cast<UIGP_Pause*>(&popup)) return {FindShownButton(&popup, "Panel/Btn_Resume")};
    return {FAutoPlayMenus::ConfirmOrClose(popup)};
}
