/*
 * Redeems a typed coupon code: CheckCode decides from the table and the used list without changing
 * anything, and OnSubmit acts on the answer. A refusal opens a message box and leaves the account
 * untouched; an acceptance gives the goods, records the code and saves.
 */
#include "game/screens/UIBP_Opt_Coupon.h"

#include <algorithm>

#include "engine/assets/TypeRegistry.h"
#include "game/account/UAccountData.h"
#include "game/tables/UTableManager.h"
#include "game/ui/UI_Manager.h"

QV_COMPONENT(UIBP_Opt_Coupon) {
    t.Inherit<UIB_Popup>()
        .Field("IF_Coupon", &UIBP_Opt_Coupon::IF_Coupon)
        .Method("OnSubmit", &UIBP_Opt_Coupon::OnSubmit);
}

UIBP_Opt_Coupon::FCouponCheck UIBP_Opt_Coupon::CheckCode(const FTable_Coupon& table,
                                                         const std::vector<std::string>& used, std::string_view code) {
    // The code is only ever compared as text with the table's codes.
    const FTable_Coupon::INFO* coupon = code.size() <= MaxCouponLength ? table.Find(code) : nullptr;
    // A code longer than MaxCouponLength ends here too, without a table lookup.
    if (!coupon) return {};
    if (std::find(used.begin(), used.end(), code) != used.end()) return {eCOUPON_CHECK::AlreadyUsed, nullptr};
    return {eCOUPON_CHECK::Accepted, coupon};
}

void UIBP_Opt_Coupon::OnSubmit() {
    UAccountData* account = UAccountData::Inst();
    UTableManager* tables = UTableManager::Inst();
    UI_Manager* ui = UI_Manager::Inst();
    if (!account || !tables || !ui || !IF_Coupon) return;
    const std::string code = IF_Coupon->text;
    // A reference into the account data, so the push_back below changes the list that is saved.
    std::vector<std::string>& used = account->GetAccountData().UsedCouponList;
    const FCouponCheck check = CheckCode(tables->Coupon, used, code);
    if (check.Result != eCOUPON_CHECK::Accepted) {
        const bool alreadyUsed = check.Result == eCOUPON_CHECK::AlreadyUsed;
        ui->OpenMessageBox(eUI_MSG_BTN_TYPE::Done, alreadyUsed ? "T_Coupon_Use" : "T_Coupon_Err", nullptr, nullptr);
        return;
    }
    for (const FGoods& reward : check.Coupon->Goods) reward.DoReward(false, true);
    used.push_back(code);
    // Saving follows push_back so that the stored list already holds this code and a later submit
    // finds it used.
    account->SaveLocal();
    // Only an accepted code is cleared; a refused one stays in the field for correction.
    IF_Coupon->SetText("");
}
