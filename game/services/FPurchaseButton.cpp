#include "game/services/FPurchaseButton.h"

#include <charconv>
#include <limits>

#include "game/account/UAccountData.h"
#include "game/frame/assert_cs.h"
#include "game/tables/UTableManager.h"
#include "game/ui/UI_Manager.h"

namespace {

constexpr const char* CheckTextID = "T_POP_Purchase_Check";
constexpr const char* OkTextID = "T_POP_Purchase_Ok";

// Falls back to the ID itself, so a missing table or entry shows up as the raw ID on screen.
std::string Text(const std::string& id) {
    UTableManager* tables = UTableManager::Inst();
    const std::string* text = tables ? tables->_String.Get(id) : nullptr;
    return text ? *text : id;
}

std::string NameOf(eGOODS_TYPE type) {
    switch (type) {
        case eGOODS_TYPE::None: return "None";
        case eGOODS_TYPE::Gold: return "Gold";
        case eGOODS_TYPE::Cristal: return "Cristal";
        case eGOODS_TYPE::Play: return "Play";
    }
    // A value not named above is reported by its number: 99 gives "99".
    return std::to_string(static_cast<int>(type));
}

std::string NameOf(eGAIN_GOODS type) {
    switch (type) {
        case eGAIN_GOODS::Character: return "Character";
        case eGAIN_GOODS::Gold: return "Gold";
        case eGAIN_GOODS::Cristal: return "Cristal";
    }
    return std::to_string(static_cast<int>(type));
}

// The whole text as a decimal number within [lo, hi]; none otherwise.
std::optional<std::int64_t> ParseDecimal(const std::string& text, std::int64_t lo, std::int64_t hi) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character that is not part of the number, so at != end rejects
    // "12x". It also refuses a leading space or plus sign, and reports a number too large for 64
    // bits through error.
    if (text.empty() || error != std::errc() || at != end || value < lo || value > hi) return std::nullopt;
    return value;
}

}  // namespace

void FPurchaseButton::OnPurchase(ComDelegate success, ComDelegate failed) {
    SuccessDelegate = std::move(success);
    FailedDelegate = std::move(failed);
    if (NeedGoods != eGOODS_TYPE::Gold && NeedGoods != eGOODS_TYPE::Cristal) {
        assert_cs::def(NameOf(NeedGoods));
        return;
    }
    UI_Manager* ui = UI_Manager::Inst();
    assert_cs::set(ui, "FPurchaseButton : no UI root");
    UIBP_MessageBox* box = ui ? ui->OpenMessageBox() : nullptr;
    if (!box) return;
    // Bound through the virtual operations, so an offer's own overrides answer the box.
    const std::weak_ptr<char> life = _Life;
    box->SetInfo_Goods(
        NeedGoods, Text(CheckTextID), NeedValue,
        [this, life] {
            if (!life.expired()) _OnOk_Purchase();
        },
        [this, life] {
            if (!life.expired()) _OnCancel_Purchase();
        });
}

void FPurchaseButton::_OnOk_Purchase() {
    UAccountData* account = UAccountData::Inst();
    assert_cs::set(account, "FPurchaseButton : no account");
    if (!account || !_CheckBalance(*account)) return;
    // Parsed before paying, so a GainValue that cannot be granted costs nothing.
    const std::optional<std::int64_t> gain = _ParseGain(*account);
    if (!gain) return;
    // With a price of 30 crystals and a grant of "500" gold, these two calls add -30 crystals and
    // then 500 gold.
    _Pay(*account);
    _Grant(*account, *gain);
    account->SaveLocal();
    if (UI_Manager* ui = UI_Manager::Inst()) ui->OpenMessageBox(eUI_MSG_BTN_TYPE::Done, OkTextID, nullptr, nullptr);

    // The action is moved out and the members cleared before the call, so an action that starts
    // another purchase of this offer does not have its new delegates wiped.
    ComDelegate success = std::move(SuccessDelegate);
    SuccessDelegate.Clear();
    FailedDelegate.Clear();
    if (success) success();
    if (SuccessCallBack) SuccessCallBack();
}

void FPurchaseButton::_OnCancel_Purchase() {
    SuccessDelegate.Clear();
    ComDelegate failed = std::move(FailedDelegate);
    FailedDelegate.Clear();
    if (failed) failed();
}

bool FPurchaseButton::_CheckBalance(UAccountData& account) {
    const FAccountData& data = account.GetAccountData();
    UI_Manager* ui = UI_Manager::Inst();
    switch (NeedGoods) {
        case eGOODS_TYPE::Cristal:
            if (data.Cristal >= NeedValue) return true;
            if (ui) ui->OnNotEnough_Cristal(true);
            return false;
        case eGOODS_TYPE::Gold:
            if (data.Gold >= NeedValue) return true;
            if (ui) ui->OnNotEnough_Gold(true);
            return false;
        default: assert_cs::def(NameOf(NeedGoods)); return false;
    }
}

std::optional<std::int64_t> FPurchaseButton::_ParseGain(UAccountData& account) const {
    switch (GainGoods) {
        case eGAIN_GOODS::Character: {
            // The 32-bit range keeps the later casts to int from changing the ID.
            const auto id = ParseDecimal(GainValue, std::numeric_limits<std::int32_t>::min(),
                                         std::numeric_limits<std::int32_t>::max());
            assert_cs::set(id.has_value(), "FPurchaseButton : character ID \"" + GainValue + "\" is not a number");
            // A character the account does not know cannot be handed over; nothing is paid for it.
            if (id && !account.GetCharacterData(static_cast<int>(*id))) return std::nullopt;
            return id;
        }
        case eGAIN_GOODS::Gold:
        case eGAIN_GOODS::Cristal: {
            const auto amount = ParseDecimal(GainValue, 0, UAccountData::MaxGoodsCount);
            assert_cs::set(amount.has_value(), "FPurchaseButton : amount \"" + GainValue + "\" is not a number");
            return amount;
        }
    }
    assert_cs::def(NameOf(GainGoods));
    return std::nullopt;
}

void FPurchaseButton::_Pay(UAccountData& account) {
    // Widened before the negation, since negating the lowest 32-bit value would overflow. The else
    // branch means gold because _CheckBalance lets no other currency through.
    if (NeedGoods == eGOODS_TYPE::Cristal) account.AddCristal(-static_cast<std::int64_t>(NeedValue));
    else account.AddGold(-static_cast<std::int64_t>(NeedValue));
}

void FPurchaseButton::_Grant(UAccountData& account, std::int64_t amount) {
    switch (GainGoods) {
        case eGAIN_GOODS::Character: {
            // For a character, amount carries the table ID that _ParseGain accepted.
            FCharacterData* character = account.GetCharacterData(static_cast<int>(amount));
            if (!character) return;
            assert_cs::set(!character->bOpenCharacter, "Character ID = " + std::to_string(amount));
            character->bOpenCharacter = true;
            return;
        }
        case eGAIN_GOODS::Gold: account.AddGold(amount); return;
        case eGAIN_GOODS::Cristal: account.AddCristal(amount); return;
    }
}
