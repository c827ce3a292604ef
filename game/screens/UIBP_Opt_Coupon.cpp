#include "game/screens/UIBP_Opt_Coupon.h"

#include <algorithm>

#include "engine/assets/TypeRegistry.h"
#include "game/account/UAccountData.h"
#include "game/tables/UTableManager.h"
#include "game/ui/UI_Manager.h"

QV_COMPONENT(UIBP_Opt_Coupon) {
    t.Inherit<UIB_Popup>().Field("IF_Coupon", &UIBP_Opt_Coupon::IF_Coupon).Method("OnSubmit", &UIBP_Opt_Coupon::OnSubmit);
}

void UIBP_Opt_Coupon::OnSubmit() {
    UAccountData* account = UAccountData::Inst();
    UTableManager* tables = UTableManager::Inst();
    UI_Manager* ui = UI_Manager::Inst();
    if (!account || !tables || !ui || !IF_Coupon) return;
    // The code is only ever compared as text with the table's codes.
    const std::string code = IF_Coupon->text;
    const FTable_Coupon::INFO* coupon = code.size() <= MaxCouponLength ? tables->Coupon.Find(code) : nullptr;
    std::vector<std::string>& used = account->GetAccountData().UsedCouponList;
    const bool alreadyUsed = coupon && std::find(used.begin(), used.end(), code) != used.end();
    if (!coupon || alreadyUsed) {
        ui->OpenMessageBox(eUI_MSG_BTN_TYPE::Done, alreadyUsed ? "T_Coupon_Use" : "T_Coupon_Err", nullptr, nullptr);
        return;
    }
    for (const FGoods& reward : coupon->Goods) reward.DoReward(false, true);
    used.push_back(code);
    account->SaveLocal();
    IF_Coupon->SetText("");
}
