/*
 * Shows one character the account does not own and lets the player step through the others or buy
 * the one on show. DisplayCharacterID is the shared state: SetInfo chooses it when it is unset,
 * the arrows move it, and the purchase reads it. Drawing goes through _SetDispInfo, which takes
 * names, prices and stats from the character table, while ownership comes from the account's
 * character list. After a purchase the ID is cleared and SetInfo runs again, which moves on to the
 * next character or to the notice that all are bought.
 */
#include "game/screens/UIE_CashShop_Character.h"

#include "engine/assets/TypeRegistry.h"
#include "game/account/UAccountData.h"
#include "game/frame/assert_cs.h"
#include "game/screens/FLobbyText.h"
#include "game/screens/UIL_Main_Camera.h"
#include "game/tables/UTableManager.h"
#include "game/ui/UI_Manager.h"

QV_COMPONENT(UIE_CashShop_Character) {
    t.Field("Obj_InfoRoot", &UIE_CashShop_Character::Obj_InfoRoot)
        .Field("Obj_AllBuyNotice", &UIE_CashShop_Character::Obj_AllBuyNotice)
        .Field("Obj_Left", &UIE_CashShop_Character::Obj_Left)
        .Field("Obj_Right", &UIE_CashShop_Character::Obj_Right)
        .Field("Img_GoodsType", &UIE_CashShop_Character::Img_GoodsType)
        .Field("T_GoodsValue", &UIE_CashShop_Character::T_GoodsValue)
        .Field("T_Name", &UIE_CashShop_Character::T_Name)
        .Field("Img_Character", &UIE_CashShop_Character::Img_Character)
        .Field("Img_Skill", &UIE_CashShop_Character::Img_Skill)
        .Field("T_SkillName", &UIE_CashShop_Character::T_SkillName)
        .Field("T_SkillDesc", &UIE_CashShop_Character::T_SkillDesc)
        .Field("T_StatHP", &UIE_CashShop_Character::T_StatHP)
        .Field("DispRateHP", &UIE_CashShop_Character::DispRateHP)
        .Field("T_StatAttackPower", &UIE_CashShop_Character::T_StatAttackPower)
        .Field("DispRateAttackPower", &UIE_CashShop_Character::DispRateAttackPower)
        .Field("T_StatAttackSpeed", &UIE_CashShop_Character::T_StatAttackSpeed)
        .Field("DispRateAttackSpeed", &UIE_CashShop_Character::DispRateAttackSpeed)
        .Field("T_StatMoveSpeed", &UIE_CashShop_Character::T_StatMoveSpeed)
        .Field("DispRateMoveSpeed", &UIE_CashShop_Character::DispRateMoveSpeed)
        .Field("T_StatSkillPower", &UIE_CashShop_Character::T_StatSkillPower)
        .Field("DispRateSkillPower", &UIE_CashShop_Character::DispRateSkillPower)
        .Field("DisplayCharacterID", &UIE_CashShop_Character::DisplayCharacterID)
        .Method("SetInfo", &UIE_CashShop_Character::SetInfo)
        .Method("OnPrevCharacter", &UIE_CashShop_Character::OnPrevCharacter)
        .Method("OnNextCharacter", &UIE_CashShop_Character::OnNextCharacter)
        .Method("OnBuyCharacter", &UIE_CashShop_Character::OnBuyCharacter);
}

namespace {

// Points into the account's own list rather than at a copy, so callers see the current ownership.
// Null means there is no account, which the callers treat like an empty list.
const std::vector<FCharacterData>* Characters() {
    UAccountData* account = UAccountData::Inst();
    return account ? &account->GetAccountData().CharacterDataList : nullptr;
}

// References left unset are skipped, so a page without one of its widgets still shows the rest.
void SetShown(const qv::Ref<qv::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void SetText(const qv::Ref<qv::Text>& text, const std::string& value) {
    if (text) text->text = value;
}

}  // namespace

// Takes the first closed character in list order. A result of 0 means that all are owned or that
// there is no account, and SetInfo treats both as nothing to sell.
int UIE_CashShop_Character::_GetFistCharacterID() const {
    if (const auto* list = Characters())
        for (const FCharacterData& c : *list)
            if (!c.bOpenCharacter) return c.CharacterTableID;
    return 0;
}

// Each closed character adds 1, because the negated flag converts to 1 or 0.
int UIE_CashShop_Character::_GetBuyCharacterCount() const {
    int count = 0;
    if (const auto* list = Characters())
        for (const FCharacterData& c : *list) count += !c.bOpenCharacter;
    return count;
}

// Returns 0 when no other closed character exists. The displayed one is not returned even if it is
// still closed, since the loop stops one short of a full circle.
int UIE_CashShop_Character::_WalkNotOwned(int step) const {
    const auto* list = Characters();
    if (!list || list->empty()) return 0;
    const int n = static_cast<int>(list->size());
    // An ID that is not in the list leaves the walk starting from index 0.
    int from = 0;
    for (int i = 0; i < n; ++i)
        if ((*list)[i].CharacterTableID == DisplayCharacterID) from = i;
    for (int k = 1; k < n; ++k) {
        // The remainder of a negative number is negative or zero in C++, so n is added and the
        // remainder taken again. With 4 characters, from 0 and step -1, the first try gives -1,
        // then 3, the last entry.
        const FCharacterData& c = (*list)[((from + step * k) % n + n) % n];
        if (!c.bOpenCharacter) return c.CharacterTableID;
    }
    return 0;
}

int UIE_CashShop_Character::_GetNextCharacterID() const { return _WalkNotOwned(1); }
int UIE_CashShop_Character::_GetPrevCharacterID() const { return _WalkNotOwned(-1); }

// An ID that is already set is kept, so a repeated call redraws the same character. If none can be
// found, the info block gives way to the all-bought notice and the arrows are left alone.
void UIE_CashShop_Character::SetInfo() {
    if (DisplayCharacterID <= 0) DisplayCharacterID = _GetFistCharacterID();
    if (DisplayCharacterID <= 0) {
        SetShown(Obj_InfoRoot, false);
        SetShown(Obj_AllBuyNotice, true);
        return;
    }
    const int count = _GetBuyCharacterCount();
    SetShown(Obj_InfoRoot, true);
    SetShown(Obj_AllBuyNotice, false);
    _SetDispInfo(DisplayCharacterID);
    // With one character left the walk has nowhere to go and returns 0, so both arrows are hidden.
    // With two left, either arrow leads to the other one.
    SetShown(Obj_Left, count != 1);
    SetShown(Obj_Right, count != 1);
}

// The ID is stored here because the arrows and the purchase both start from it, so whatever
// changes the shown character should go through this method.
void UIE_CashShop_Character::_SetDispInfo(int dispID) {
    DisplayCharacterID = dispID;
    UTableManager* tables = UTableManager::Inst();
    const FTable_Character::INFO* info = tables ? tables->Character.Get(dispID) : nullptr;
    if (!info) return;
    SetText(T_Name, FLobbyText::ByHash(info->NameHash));
    // The hero's portrait, drawn from its model by the build (tools/modelgen).
    if (Img_Character) Img_Character->sprite = "Lobby/UI/Texture/" + info->CharacterIcon;
    if (UI_Manager* ui = UI_Manager::Inst(); ui && Img_GoodsType)
        Img_GoodsType->sprite = ui->GetGoodsImage(info->Buy_NeedGoods);
    // The visible price is a text of its own, while OnBuyCharacter charges Buy_NeedValue. The two
    // columns of a table row have to be changed together.
    SetText(T_GoodsValue, FLobbyText::ByHash(info->Buy_NeedValueStrHash));
    if (Img_Skill) Img_Skill->sprite = "Lobby/UI/" + info->SkillIcon;
    SetText(T_SkillName, FLobbyText::ByHash(info->SkillNameHash));
    SetText(T_SkillDesc, FLobbyText::ByHash(info->SkillDescHash));
    using F = FLobbyText::eSTAT_FORMAT;
    // Either speed entry can be null and then counts as 0. The display rates only scale what is
    // shown: with the default rate of 100, a value of 0.2 goes to the percent format as 20.
    const auto* attackSpeed = info->GetStatAttackSpeed(1);
    const auto* moveSpeed = info->GetStatMoveSpeed(1);
    SetText(T_StatHP, FLobbyText::Stat(info->GetStatHP_Val(1) * DispRateHP, F::OneDecimal));
    SetText(T_StatAttackPower, FLobbyText::Stat(info->GetStatAttackPower_Val(1) * DispRateAttackPower, F::TwoDecimals));
    SetText(T_StatAttackSpeed,
            FLobbyText::Stat((attackSpeed ? attackSpeed->Value : 0) * DispRateAttackSpeed, F::Percent));
    SetText(T_StatMoveSpeed, FLobbyText::Stat((moveSpeed ? moveSpeed->Value : 0) * DispRateMoveSpeed, F::Percent));
    SetText(T_StatSkillPower, FLobbyText::Stat(info->GetStatSkillPower_Val(1) * DispRateSkillPower, F::Percent));
}

// The ID is tested again after the assert, so a walk that finds nothing leaves the current
// character on show. OnPrevCharacter works the same way.
void UIE_CashShop_Character::OnNextCharacter() {
    const int next = _GetNextCharacterID();
    assert_cs::set(next > 0, "다음 캐릭터 없음");
    if (next > 0) _SetDispInfo(next);
}

void UIE_CashShop_Character::OnPrevCharacter() {
    const int prev = _GetPrevCharacterID();
    assert_cs::set(prev > 0, "이전 캐릭터 없음");
    if (prev > 0) _SetDispInfo(prev);
}

// The price comes from the table row of the displayed character, not from the texts on the page.
// GainValue is a string, so the ID 3 is handed over as "3". Nothing is selected or saved here;
// that waits for the success callback, and a failure has no callback on this page.
void UIE_CashShop_Character::OnBuyCharacter() {
    UTableManager* tables = UTableManager::Inst();
    const FTable_Character::INFO* info = tables ? tables->Character.Get(DisplayCharacterID) : nullptr;
    if (!info) return;
    PurchaseElement->NeedGoods = info->Buy_NeedGoods;
    PurchaseElement->NeedValue = info->Buy_NeedValue;
    PurchaseElement->GainGoods = eGAIN_GOODS::Character;
    PurchaseElement->GainValue = std::to_string(DisplayCharacterID);
    const qv::Ref<UIE_CashShop_Character> self(this);
    PurchaseElement->OnPurchase(
        [self] {
            if (self) self->_BuyCharacterSuccess();
        },
        nullptr);
}

// The bought character becomes the selected one, is saved, and is loaded into the lobby if that
// exists. The purchase must have marked it as open by now, because SetInfo searches the list again
// and could otherwise offer the same character.
void UIE_CashShop_Character::_BuyCharacterSuccess() {
    UAccountData* account = UAccountData::Inst();
    if (!account) return;
    const int bought = DisplayCharacterID;
    account->GetAccountData().SelectCharacterID = bought;
    account->SaveLocal();
    if (UIL_Main_Camera* lobby = UIL_Main_Camera::Inst()) lobby->LoadPlayer3D(bought);
    // The ID is copied into bought above because clearing it here is what makes SetInfo choose a
    // new character.
    DisplayCharacterID = 0;
    SetInfo();
}
