/*
 * Shows one character of the account at a time and lets the player step to its neighbours, select
 * it, raise its stats or reset them. DispCharacterTableID is the state the handlers share: each
 * looks the character up again by that id, acts on the account, and calls _SetCharacterData to
 * redraw from the result. Spending takes two steps, a request that prices the action and opens a
 * message box, and a confirmed handler that pays. Stat levels, values and prices come from
 * FCharacterStatRules, while the table kRows ties each stat to its widgets.
 */
#include "game/frame/FNumberText.h"
#include "game/screens/UILP_CharacterSelect.h"

#include "engine/assets/TypeRegistry.h"
#include "game/account/FCharacterStatRules.h"
#include "game/account/UAccountData.h"
#include "game/screens/FLobbyText.h"
#include "game/screens/UIL_Main_Camera.h"
#include "game/services/UPlatform.h"
#include "game/tables/FText.h"
#include "game/tables/UTableManager.h"
#include "game/ui/UI_Manager.h"

using INFO = FTable_Character::INFO;
using eSTAT = UILP_CharacterSelect::eSTAT;

QV_COMPONENT(UILP_CharacterSelect) {
    t.Inherit<UIB_Popup>()
        .Field("Tr_PlayerPosition", &UILP_CharacterSelect::Tr_PlayerPosition)
        .Field("ResetStat_GoldRate", &UILP_CharacterSelect::ResetStat_GoldRate)
        .Field("ResetStat_GoldPerCristal", &UILP_CharacterSelect::ResetStat_GoldPerCristal)
        .Field("Btn_ResetStat", &UILP_CharacterSelect::Btn_ResetStat)
        .Field("Mat_Selected", &UILP_CharacterSelect::Mat_Selected)
        .Field("Mat_Unselecte", &UILP_CharacterSelect::Mat_Unselecte)
        .Field("Mat_Lock", &UILP_CharacterSelect::Mat_Lock)
        .Field("T_SelectBtn", &UILP_CharacterSelect::T_SelectBtn)
        .Field("Img_Player", &UILP_CharacterSelect::Img_Player)
        .Field("T_CharName", &UILP_CharacterSelect::T_CharName)
        .Field("Img_SkillIcon", &UILP_CharacterSelect::Img_SkillIcon)
        .Field("Img_PrevPortrait", &UILP_CharacterSelect::Img_PrevPortrait)
        .Field("Img_NextPortrait", &UILP_CharacterSelect::Img_NextPortrait)
        .Field("T_SkillName", &UILP_CharacterSelect::T_SkillName)
        .Field("T_SkillDesc", &UILP_CharacterSelect::T_SkillDesc)
        .Field("Btn_CharacterSelect", &UILP_CharacterSelect::Btn_CharacterSelect)
#define QV_STAT_FIELDS(S)                                                 \
    .Field("T_Stat" #S, &UILP_CharacterSelect::T_Stat##S)                 \
        .Field("Sld_Stat" #S, &UILP_CharacterSelect::Sld_Stat##S)         \
        .Field("Btn_LvUpStat" #S, &UILP_CharacterSelect::Btn_LvUpStat##S) \
        .Field("DispRate" #S, &UILP_CharacterSelect::DispRate##S)         \
        .Field("TG_Info_" #S, &UILP_CharacterSelect::TG_Info_##S)         \
        .Method("OnLevelUp_" #S, &UILP_CharacterSelect::OnLevelUp_##S)    \
        .Method("_OnLevelUp_" #S, &UILP_CharacterSelect::_OnLevelUp_##S)
            QV_STAT_FIELDS(HP) QV_STAT_FIELDS(AttackPower) QV_STAT_FIELDS(AttackSpeed) QV_STAT_FIELDS(MoveSpeed)
                QV_STAT_FIELDS(CoolTime)
#undef QV_STAT_FIELDS
        .Method("OnNextCharacter", &UILP_CharacterSelect::OnNextCharacter)
        .Method("OnPrevCharacter", &UILP_CharacterSelect::OnPrevCharacter)
        .Method("OnCharacterSelect", &UILP_CharacterSelect::OnCharacterSelect)
        .Method("OnResetStat", &UILP_CharacterSelect::OnResetStat)
        .Method("_GotoCashShop", &UILP_CharacterSelect::_GotoCashShop)
        .Method("_OnOkResetStat", &UILP_CharacterSelect::_OnOkResetStat);
}

namespace {

namespace Rules = FCharacterStatRules;

// How one stat is shown and where its widgets are; its level, value and price follow the account's rules.
struct FStatRow {
    // How the number is written, used both for the current value and for the increase quoted in
    // the level-up box.
    FLobbyText::eSTAT_FORMAT Format;
    // The widgets are pointers to members, so a single constant table serves whichever popup
    // applies it with this->*.
    qv::Ref<qv::Text> UILP_CharacterSelect::*T_Value;
    qv::Ref<qv::Slider> UILP_CharacterSelect::*Sld_Level;
    qv::Ref<qv::GameObject> UILP_CharacterSelect::*Btn_LevelUp;
    // Factor between the rule's value and the number shown; it changes the display only.
    float UILP_CharacterSelect::*DispRate;
    qv::Ref<qv::Toggle> UILP_CharacterSelect::*TG_Info;
    // Runs once the player accepts the price of this stat's level-up.
    void (UILP_CharacterSelect::*Confirmed)();
};

using S = UILP_CharacterSelect;
// Indexed by eSTAT and by the same number that Rules::Stat takes, so the rows must stay in the
// order of the enum. Swapping two of them would show one stat's level on another's slider and
// confirm the wrong level-up.
const FStatRow kRows[S::StatCount] = {
    {FLobbyText::eSTAT_FORMAT::OneDecimal, &S::T_StatHP, &S::Sld_StatHP, &S::Btn_LvUpStatHP, &S::DispRateHP,
     &S::TG_Info_HP, &S::_OnLevelUp_HP},
    {FLobbyText::eSTAT_FORMAT::TwoDecimals, &S::T_StatAttackPower, &S::Sld_StatAttackPower, &S::Btn_LvUpStatAttackPower,
     &S::DispRateAttackPower, &S::TG_Info_AttackPower, &S::_OnLevelUp_AttackPower},
    {FLobbyText::eSTAT_FORMAT::Percent, &S::T_StatAttackSpeed, &S::Sld_StatAttackSpeed, &S::Btn_LvUpStatAttackSpeed,
     &S::DispRateAttackSpeed, &S::TG_Info_AttackSpeed, &S::_OnLevelUp_AttackSpeed},
    {FLobbyText::eSTAT_FORMAT::Percent, &S::T_StatMoveSpeed, &S::Sld_StatMoveSpeed, &S::Btn_LvUpStatMoveSpeed,
     &S::DispRateMoveSpeed, &S::TG_Info_MoveSpeed, &S::_OnLevelUp_MoveSpeed},
    {FLobbyText::eSTAT_FORMAT::Percent, &S::T_StatCoolTime, &S::Sld_StatCoolTime, &S::Btn_LvUpStatCoolTime,
     &S::DispRateCoolTime, &S::TG_Info_CoolTime, &S::_OnLevelUp_CoolTime},
};

const FStatRow& RowOf(eSTAT stat) { return kRows[static_cast<int>(stat)]; }
const Rules::FStat& RuleOf(eSTAT stat) { return Rules::Stat(static_cast<int>(stat)); }
// Null when the table manager is missing or has no such row; callers test for it before they use
// the row.
const INFO* CharacterRow(int tableID) {
    UTableManager* tables = UTableManager::Inst();
    return tables ? tables->Character.Get(tableID) : nullptr;
}

}  // namespace

void UILP_CharacterSelect::Awake() {
    UAccountData* account = UAccountData::Inst();
    if (!account) return;
    // Must be set before the first _SetCharacterData, which reads it to decide which level-up
    // buttons to touch.
    UnlimitStatLevel = Rules::IsCapLifted(account->GetAccountData());
    if (const FCharacterData* current = account->GetCurrentCharacterData())
        _SetCharacterData(current->CharacterTableID);
}

bool UILP_CharacterSelect::_IsCapped(eSTAT stat, int level) const {
    return Rules::IsCapped(static_cast<int>(stat), level, UnlimitStatLevel);
}

// Swaps the popup's own model, separate from the one standing in the lobby. Without a stand object
// the model goes under the popup itself.
void UILP_CharacterSelect::_LoadPlayer3D(const std::string& prefab) {
    UIL_Main_Camera::ReplacePortraitModel(Player3D, prefab,
                                          Tr_PlayerPosition ? Tr_PlayerPosition->transform() : transform());
}

// Tints a neighbour's portrait by ownership alone: an owned hero gets the Mat_Selected tint even
// when another one is selected. If the image, the table row or the account data is missing, the
// portrait keeps what it showed before.
void UILP_CharacterSelect::_SetPortrait(const qv::Ref<qv::Image>& image, int tableID) const {
    UAccountData* account = UAccountData::Inst();
    const INFO* info = CharacterRow(tableID);
    const FCharacterData* data = account ? account->GetCharacterData(tableID) : nullptr;
    if (!image || !info || !data) return;
    image->sprite = "Lobby/UI/Texture/" + info->CharacterIcon;
    image->color = data->bOpenCharacter ? Mat_Selected : Mat_Lock;
}

// The one place that draws the popup; it runs on opening, on browsing and after each successful
// change. It reads everything afresh from the account and the table, so callers change the data
// first and then call it, with the same id if the character stays.
void UILP_CharacterSelect::_SetCharacterData(int tableID) {
    // Stored first because the button handlers find their character through it.
    DispCharacterTableID = tableID;
    for (const FStatRow& row : kRows)
        if (const auto& toggle = this->*row.TG_Info) toggle->SetIsOn(false);  // its explanation closes with it
    UAccountData* account = UAccountData::Inst();
    const INFO* info = CharacterRow(tableID);
    FCharacterData* data = account ? account->GetCharacterData(tableID) : nullptr;
    if (!info || !data) return;

    _LoadPlayer3D(info->CharacterPrefab);
    if (T_CharName) T_CharName->text = FLobbyText::ByHash(info->NameHash);
    // Selected means the character saved for play, not merely the one being looked at.
    const bool selected = tableID == account->GetAccountData().SelectCharacterID;
    if (Img_Player) Img_Player->color = data->bOpenCharacter ? (selected ? Mat_Selected : Mat_Unselecte) : Mat_Lock;
    // The caption follows the same ownership test as OnCharacterSelect, so the button does what it
    // says.
    if (T_SelectBtn) T_SelectBtn->text = FText::Get(data->bOpenCharacter ? "T_POP_SELECT" : "T_POP_PURCHASE");
    if (Img_SkillIcon) Img_SkillIcon->sprite = "Lobby/UI/" + info->SkillIcon;
    if (T_SkillName) T_SkillName->text = FLobbyText::ByHash(info->SkillNameHash);
    if (T_SkillDesc) T_SkillDesc->text = FLobbyText::ByHash(info->SkillDescHash);
    // Selecting the current character again would change nothing, so the button rests; it stays
    // usable for a character not owned, where it leads to the shop.
    if (Btn_CharacterSelect) Btn_CharacterSelect->SetInteractable(!selected);
    _SetPortrait(Img_PrevPortrait, account->GetPrevCharacterID(tableID));
    _SetPortrait(Img_NextPortrait, account->GetNextCharacterID(tableID));

    int levelSum = 0;
    for (int i = 0; i < StatCount; ++i) {
        const FStatRow& row = kRows[i];
        const Rules::FStat& rule = Rules::Stat(i);
        const int level = data->*rule.Level;
        // Summed over all the stats for the reset button below.
        levelSum += level;
        if (const auto& slider = this->*row.Sld_Level) {
            // Set without notifying, so that drawing the level doesn't count as the player moving
            // the slider.
            slider->SetValueWithoutNotify(static_cast<float>(level));  // the slider clamps to its range
        }
        if (const auto& text = this->*row.T_Value)
            text->text = FLobbyText::Stat(rule.Value(*info, level) * this->*row.DispRate, row.Format);
        // Uncapped stats keep the template's button while the cap is lifted.
        if (const auto& button = this->*row.Btn_LevelUp; button && (rule.AlwaysCapped || !UnlimitStatLevel))
            button->SetActive(level < CappedStatLevel);
    }
    // With each stat at level 1 the sum equals StatCount and there is nothing to refund. For five
    // stats, levels 1, 1, 2, 1, 1 give 6, and the button appears.
    if (Btn_ResetStat) Btn_ResetStat->SetActive(levelSum > StatCount);
}

void UILP_CharacterSelect::OnNextCharacter() {
    if (UAccountData* account = UAccountData::Inst())
        _SetCharacterData(account->GetNextCharacterID(DispCharacterTableID));
}

void UILP_CharacterSelect::OnPrevCharacter() {
    if (UAccountData* account = UAccountData::Inst())
        _SetCharacterData(account->GetPrevCharacterID(DispCharacterTableID));
}

// Offers the way to the shop for a character not owned; both selecting and levelling up end here
// in that case. Declining has no handler, so the popup stays as it is.
void UILP_CharacterSelect::_OpenPurchaseMove() {
    if (UI_Manager* ui = UI_Manager::Inst())
        ui->OpenMessageBox(
            eUI_MSG_BTN_TYPE::OkCancel, "T_POP_Purchase_Move", [this] { _GotoCashShop(); }, nullptr);
}

// An owned character becomes the one to play; any other leads to the purchase question and leaves
// the account unchanged.
void UILP_CharacterSelect::OnCharacterSelect() {
    UAccountData* account = UAccountData::Inst();
    FCharacterData* data = account ? account->GetCharacterData(DispCharacterTableID) : nullptr;
    if (!data) return;
    if (!data->bOpenCharacter) {
        _OpenPurchaseMove();
        return;
    }
    // The account is changed and saved before the redraw, which compares against SelectCharacterID
    // to set the tint and rest the button.
    account->GetAccountData().SelectCharacterID = DispCharacterTableID;
    account->SaveLocal();
    _SetCharacterData(DispCharacterTableID);
    // The lobby keeps a model of its own, so it has to be told about the new choice separately.
    if (UIL_Main_Camera* lobby = UIL_Main_Camera::Inst()) lobby->LoadPlayer3D(DispCharacterTableID);
}

void UILP_CharacterSelect::_GotoCashShop() {
    // Copied before closing, so that no member of the popup is read after OnClose; the shop then
    // opens on the same character.
    const int shown = DispCharacterTableID;
    OnClose();
    if (UI_Manager* ui = UI_Manager::Inst()) ui->OnOpenCashShop(UIB_CashShop::eCATEGORY::Character, shown);
}

// First half of a level-up: checks that it is possible, then quotes the gain and the price.
// Nothing is spent here; accepting the box runs the row's Confirmed handler, which leads to
// _LevelUp.
void UILP_CharacterSelect::_RequestLevelUp(eSTAT stat) {
    UAccountData* account = UAccountData::Inst();
    FCharacterData* data = account ? account->GetCharacterData(DispCharacterTableID) : nullptr;
    const INFO* info = CharacterRow(DispCharacterTableID);
    UI_Manager* ui = UI_Manager::Inst();
    if (!data || !info || !ui) return;
    if (!data->bOpenCharacter) {
        _OpenPurchaseMove();
        return;
    }
    const Rules::FStat& rule = RuleOf(stat);
    const FStatRow& row = RowOf(stat);
    const int level = data->*rule.Level;
    // Ends silently at the cap. _SetCharacterData hides the button of a capped stat, but the
    // handler can also be called by its name, so it checks for itself.
    if (_IsCapped(stat, level)) return;
    // The gain is the difference between two levels, scaled like the value on the row. Values of
    // 10 at level 3 and 12 at level 4, with a rate of 1, are quoted as 2.
    const float increase = (rule.Value(*info, level + 1) - rule.Value(*info, level)) * this->*row.DispRate;
    // Priced by the level being reached: going from 3 to 4 asks for the gold of level 4.
    const std::int32_t price = rule.Gold(*info, level + 1);
    const std::string body =
        FText::Format(FText::Get("T_POP_LVUP_LV"),
                      {std::to_string(level + 1), FLobbyText::Stat(increase, row.Format), std::to_string(price)});
    if (UIBP_MessageBox* box = ui->OpenMessageBox())
        box->SetInfo_Goods(
            eGOODS_TYPE::Gold, body, price, [this, confirmed = row.Confirmed] { (this->*confirmed)(); }, nullptr);
}

// Second half of a level-up, run on acceptance or directly by the tutorial. It looks up the
// account, the character and the row again instead of relying on what the request saw.
void UILP_CharacterSelect::_LevelUp(eSTAT stat) {
    UAccountData* account = UAccountData::Inst();
    FCharacterData* data = account ? account->GetCharacterData(DispCharacterTableID) : nullptr;
    const INFO* info = CharacterRow(DispCharacterTableID);
    if (!data || !info) return;
    // The rules do the paying and the raising; a refusal is shown to the player as a lack of gold,
    // and the popup needs no redraw.
    if (!Rules::LevelUp(*account, *data, *info, static_cast<int>(stat))) {
        if (UI_Manager* ui = UI_Manager::Inst()) ui->OnNotEnough_Gold(true);
        return;
    }
    _PostStatLevelUp();
    _SetCharacterData(DispCharacterTableID);
}

// Reports the achievement once the shown character counts as fully trained. It tests the stored
// levels, so it has to come after the level-up has been applied.
void UILP_CharacterSelect::_PostStatLevelUp() {
    UAccountData* account = UAccountData::Inst();
    const FCharacterData* data = account ? account->GetCharacterData(DispCharacterTableID) : nullptr;
    if (!data || !Rules::IsFullyTrained(*data)) return;
    if (UPlatform* platform = UPlatform::Inst()) platform->OnGPGS_AchievementCheck_Transcendentalist();
}

// At the default rate of 0.5 and 500 gold per crystal, 2001 gold gives 1000.5, which rounds to the
// even 1000 and costs 2 crystals. 2003 gold gives 1001.5, rounds to 1002 and costs 3, because a
// started crystal counts in full.
std::int64_t UILP_CharacterSelect::CalcResetCristal(std::int64_t returnGold) const {
    return Rules::ResetCristal(returnGold, ResetStat_GoldRate, ResetStat_GoldPerCristal);
}

void UILP_CharacterSelect::OnResetStat() {
    UAccountData* account = UAccountData::Inst();
    const FCharacterData* data = account ? account->GetCharacterData(DispCharacterTableID) : nullptr;
    const INFO* info = CharacterRow(DispCharacterTableID);
    UI_Manager* ui = UI_Manager::Inst();
    if (!data || !info || !ui) return;
    // Refund and fee are kept in members because the confirmation comes later: _OnOkResetStat
    // passes on exactly the amounts that the box displayed. The fee is derived from the refund, so
    // the refund is worked out first.
    ResetStat_ReturnGold = Rules::ResetReturnGold(*data, *info);
    ResetStat_NeedCristal = CalcResetCristal(ResetStat_ReturnGold);
    const std::string body =
        FText::Format(FText::Get("T_POP_STATRESET"), {FNumberText::Grouped(static_cast<double>(ResetStat_ReturnGold))});
    if (UIBP_MessageBox* box = ui->OpenMessageBox())
        box->SetInfo_Goods(
            eGOODS_TYPE::Cristal, body, ResetStat_NeedCristal, [this] { _OnOkResetStat(); }, nullptr);
}

// Applies the reset quoted by OnResetStat and depends on the two amounts stored there. A refusal
// by the rules is shown as a lack of crystals; success redraws the levels and hides the reset
// button if nothing is left to refund.
void UILP_CharacterSelect::_OnOkResetStat() {
    UAccountData* account = UAccountData::Inst();
    FCharacterData* data = account ? account->GetCharacterData(DispCharacterTableID) : nullptr;
    if (!data) return;
    if (!Rules::Reset(*account, *data, ResetStat_NeedCristal, ResetStat_ReturnGold)) {
        if (UI_Manager* ui = UI_Manager::Inst()) ui->OnNotEnough_Cristal(true);
        return;
    }
    _SetCharacterData(DispCharacterTableID);
}
