/*
 * Pays a reward into the account and shows the player what arrived. The order is pay, save if
 * asked, then open the box, so a missing UI costs only the message.
 */
#include "game/account/FGoods.h"

#include <cmath>
#include <string>

#include "game/account/UAccountData.h"
#include "game/frame/assert_cs.h"
#include "game/tables/FText.h"
#include "game/ui/UI_Manager.h"

namespace {

// Other types give an empty name.
std::string GoodsName(eGOODS_TYPE type) {
    switch (type) {
        case eGOODS_TYPE::Gold: return FText::Get("T_GOODS_GOLD");
        case eGOODS_TYPE::Cristal: return FText::Get("T_GOODS_ZEM");
        case eGOODS_TYPE::Play: return FText::Get("T_GOODS_BULLET");
        default: return {};
    }
}

}  // namespace

void FGoods::DoReward(bool savedLocalFile, bool /*openMessageBox*/) const {
    if (Type == eGOODS_TYPE::None) return;
    UAccountData* account = UAccountData::Inst();
    assert_cs::set(account);
    if (!account) return;

    // Holds the amount for the message; gold replaces it with the scaled sum so that the box shows
    // what was really added.
    std::int64_t paid = Amount;
    switch (Type) {
        case eGOODS_TYPE::Gold:
            // Rounds to whole gold, with halves going to the even number in the default rounding
            // mode: at a rate of 1.5, 5 becomes 7.5 and pays 8, while 3 becomes 4.5 and pays 4.
            paid = static_cast<std::int64_t>(
                std::nearbyint(static_cast<float>(Amount) * account->GetMoneyRate_ByMaxPlanetLevel()));
            account->AddGold(paid);
            break;
        case eGOODS_TYPE::Cristal: account->AddCristal(Amount); break;
        case eGOODS_TYPE::Play: account->AddPlay(Amount); break;
        default: break;
    }
    if (savedLocalFile) account->SaveLocal();
    // Every caller wants the box, so it is shown whatever the flag says.
    UI_Manager* ui = UI_Manager::Inst();
    assert_cs::set(ui);
    if (ui)
        ui->OpenMessageBox_Str(eUI_MSG_BTN_TYPE::Done, FText::Format(FText::Get("T_POP_LOBBYBOX"), {GoodsName(Type), std::to_string(paid)}),
                               nullptr, nullptr);
}
