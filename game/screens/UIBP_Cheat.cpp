/*
 * Connects the buttons of a developer popup to the account data and the stage's player. Showing
 * the panel pauses the game and fills the level fields from the account; hiding it resumes. The
 * handlers parse a field as a whole number, change the account or the player, and save locally
 * when the account changed. IF_ID is shared: it holds a buff or ability id for some buttons and an
 * amount for others, while each level has a field of its own.
 */
#include "game/screens/UIBP_Cheat.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Engine.h"
#include "game/abilities/UAbilityMng.h"
#include "game/account/UAccountData.h"
#include "game/actors/FActorLinks.h"
#include "game/actors/UCharacter.h"
#include "game/frame/FTime.h"
#include "game/ui/UI_Manager.h"

QV_COMPONENT(UIBP_Cheat) {
    t.Inherit<UIB_Popup>()
        .Field("IF_ID", &UIBP_Cheat::IF_ID)
        .Field("IF_PlanetLevel", &UIBP_Cheat::IF_PlanetLevel)
        .Field("IF_StatHP", &UIBP_Cheat::IF_StatHP)
        .Field("IF_StatAttackPower", &UIBP_Cheat::IF_StatAttackPower)
        .Field("IF_StatAttackSpeed", &UIBP_Cheat::IF_StatAttackSpeed)
        .Field("IF_StatMoveSpeed", &UIBP_Cheat::IF_StatMoveSpeed)
        .Field("IF_StatCoolTime", &UIBP_Cheat::IF_StatCoolTime)
        .Method("OnAddBuff", &UIBP_Cheat::OnAddBuff)
        .Method("OnAddAbility", &UIBP_Cheat::OnAddAbility)
        .Method("OnSetPlay", &UIBP_Cheat::OnSetPlay)
        .Method("OnSetGold", &UIBP_Cheat::OnSetGold)
        .Method("OnSetCristal", &UIBP_Cheat::OnSetCristal)
        .Method("OnSet_PlanetLevel", &UIBP_Cheat::OnSet_PlanetLevel)
        .Method("OnSetStat_HP", &UIBP_Cheat::OnSetStat_HP)
        .Method("OnSetStat_AttackPower", &UIBP_Cheat::OnSetStat_AttackPower)
        .Method("OnSetStat_AttackSpeed", &UIBP_Cheat::OnSetStat_AttackSpeed)
        .Method("OnSetStat_MoveSpeed", &UIBP_Cheat::OnSetStat_MoveSpeed)
        .Method("OnSetStat_CoolTime", &UIBP_Cheat::OnSetStat_CoolTime);
}

namespace {

// The whole text as a decimal integer of type T; none for anything else.
template <class T>
std::optional<T> ParseWhole(const qv::Ref<qv::InputField>& field) {
    if (!field) return std::nullopt;
    const std::string& text = field->text;
    T value{};
    // from_chars skips no leading space and takes no plus sign, and a number too large for T is an
    // error. For "12a" it stops at the 'a', so the end test refuses the text.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

void Fill(const qv::Ref<qv::InputField>& field, std::int64_t value) {
    if (field) field->SetText(std::to_string(value));
}

// Upper bound for the levels that _SetStat clamps.
constexpr int kCappedLevel = 10;

}  // namespace

bool UIBP_Cheat::IsAvailable() { return qv::Engine::Get().options().dev; }

void UIBP_Cheat::OnEnable() {
    if (!IsAvailable()) {
        // Outside a developer run the panel never shows, however it was opened.
        gameObject().SetActive(false);
        // _Paused is still false on this path, so OnDisable will not resume a game that this panel
        // never paused.
        qv::GameObject::Destroy(&gameObject());
        return;
    }
    UI_Manager* ui = UI_Manager::Inst();
    if (ui) {
        ui->OnPause();
        // Remembers that OnPause was called, so that OnDisable answers it with exactly one
        // OnResume.
        _Paused = true;
        ui->bOpenCheat = true;
    }
    if (IF_ID) IF_ID->ActivateInputField();
    UAccountData* account = UAccountData::Inst();
    if (!account) return;
    // The fields start from the stored levels, so pressing a set button without editing writes the
    // same value back, apart from the clamp on capped stats.
    Fill(IF_PlanetLevel, account->GetAccountData().MaxPlanetLevel);
    if (const FCharacterData* data = account->GetCurrentCharacterData()) {
        Fill(IF_StatHP, data->Level_StatHP);
        Fill(IF_StatAttackPower, data->Level_StatAttackPower);
        Fill(IF_StatAttackSpeed, data->Level_StatAttackSpeed);
        Fill(IF_StatMoveSpeed, data->Level_StatMoveSpeed);
        // IF_StatCoolTime stands for Level_StatSkillPower; OnSetStat_CoolTime writes the same
        // member, and the two must stay paired.
        Fill(IF_StatCoolTime, data->Level_StatSkillPower);
    }
}

void UIBP_Cheat::OnDisable() {
    if (!_Paused) return;
    // Cleared before resuming, so a further disable without a new pause returns early.
    _Paused = false;
    if (UI_Manager* ui = UI_Manager::Inst()) {
        ui->bOpenCheat = false;
        ui->OnResume();
    }
}

// An id that does not parse, or a stage without a player, adds nothing, but OnClose has run by
// then. The player is passed both as the receiver of the buff and as its second argument.
void UIBP_Cheat::OnAddBuff() {
    OnClose();
    const std::optional<std::int32_t> id = ParseWhole<std::int32_t>(IF_ID);
    UCharacter* player = FActorLinks::Get().Stage ? FActorLinks::Get().Stage->GetPlayer() : nullptr;
    if (id && player) player->AddBuff(*id, player);
}

void UIBP_Cheat::OnAddAbility() {
    OnClose();
    const std::optional<std::int32_t> id = ParseWhole<std::int32_t>(IF_ID);
    UCharacter* player = FActorLinks::Get().Stage ? FActorLinks::Get().Stage->GetPlayer() : nullptr;
    // The ability manager is searched for from the player's object downward, so it may sit on a
    // child.
    UAbilityMng* abilities = player ? player->gameObject().GetComponentInChildren<UAbilityMng>(true) : nullptr;
    // As if picked from an offer.
    if (id && abilities) abilities->AddAbility(UAbilityMng::eADD_CAUSE::ShuffleSelectAbility, *id);
}

void UIBP_Cheat::OnSetPlay() {
    OnClose();
    UAccountData* account = UAccountData::Inst();
    if (!account) return;
    // Empty or unreadable text counts as 0 here and in the gold and cristal handlers, whereas the
    // level handlers leave the stored value alone.
    account->SetPlay(ParseWhole<std::int32_t>(IF_ID).value_or(0));
    // The free-charge time is set to the present together with the new count, before both are
    // saved.
    account->GetAccountData().LastPlayFreeChargeUT = FTime::LocalUT();
    account->SaveLocal();
}

void UIBP_Cheat::OnSetGold() {
    OnClose();
    if (UAccountData* account = UAccountData::Inst()) {
        // Parsed as 64 bits, so 3000000000 is accepted here, while the 32-bit parse in OnSetPlay
        // would turn it into 0.
        account->SetGold(ParseWhole<std::int64_t>(IF_ID).value_or(0));
        account->SaveLocal();
    }
}

void UIBP_Cheat::OnSetCristal() {
    OnClose();
    if (UAccountData* account = UAccountData::Inst()) {
        account->SetCristal(ParseWhole<std::int64_t>(IF_ID).value_or(0));
        account->SaveLocal();
    }
}

// Sets the highest and the current planet level to the same number, with no range check, and does
// not call OnClose, so several levels can be set in a row.
void UIBP_Cheat::OnSet_PlanetLevel() {
    UAccountData* account = UAccountData::Inst();
    const std::optional<std::int32_t> level = ParseWhole<std::int32_t>(IF_PlanetLevel);
    if (!account || !level) return;
    account->GetAccountData().MaxPlanetLevel = *level;
    account->GetAccountData().CurPlanetLevel = *level;
    account->SaveLocal();
}

// The member pointer selects which level to write, letting one routine serve all five stat
// buttons. Without an account, a selected character or a readable number, nothing changes and
// nothing is saved.
void UIBP_Cheat::_SetStat(const qv::Ref<qv::InputField>& field, std::int32_t FCharacterData::*level, bool capped) {
    UAccountData* account = UAccountData::Inst();
    FCharacterData* data = account ? account->GetCurrentCharacterData() : nullptr;
    const std::optional<std::int32_t> value = ParseWhole<std::int32_t>(field);
    if (!data || !value) return;
    // A capped level typed as 25 is stored as 10 and -3 as 1; an uncapped one is stored as typed,
    // negative numbers included.
    data->*level = capped ? std::clamp(*value, 1, kCappedLevel) : *value;
    account->SaveLocal();
}

void UIBP_Cheat::OnSetStat_HP() { _SetStat(IF_StatHP, &FCharacterData::Level_StatHP, false); }
void UIBP_Cheat::OnSetStat_AttackPower() {
    _SetStat(IF_StatAttackPower, &FCharacterData::Level_StatAttackPower, false);
}
// Attack speed and move speed are the two capped stats.
void UIBP_Cheat::OnSetStat_AttackSpeed() { _SetStat(IF_StatAttackSpeed, &FCharacterData::Level_StatAttackSpeed, true); }
void UIBP_Cheat::OnSetStat_MoveSpeed() { _SetStat(IF_StatMoveSpeed, &FCharacterData::Level_StatMoveSpeed, true); }
void UIBP_Cheat::OnSetStat_CoolTime() { _SetStat(IF_StatCoolTime, &FCharacterData::Level_StatSkillPower, false); }
