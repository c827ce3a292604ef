/*
 * Turns a shortage of goods into a dialog, and a confirmed dialog into an open cash shop or a
 * rewarded advertisement. The answer arrives later and without arguments, so the wanted category
 * is stored in a member first and _InitCashShop reads it from there. The energy offer goes from
 * the box to the advertisement and from there to the account. These delayed steps pass through
 * _WhileAlive, which drops them once the host is gone.
 */
#include "game/ui/FShopOffers.h"

#include "game/account/UAccountData.h"
#include "game/frame/assert_cs.h"
#include "game/tables/FText.h"
#include "game/ui/FPopupStack.h"
#include "game/ui/FUiLinks.h"

std::string FShopOffers::GetGoodsImage(eGOODS_TYPE type) const {
    switch (type) {
        case eGOODS_TYPE::Gold: return Tex_Goods_Gold;
        case eGOODS_TYPE::Cristal: return Tex_Goods_Cristal;
        case eGOODS_TYPE::Play: return Tex_Goods_Play;
        default: return {};
    }
}

ComDelegate FShopOffers::_WhileAlive(void (FShopOffers::*step)()) {
    // `this` is a raw pointer, so the tracked host is tested before it is used. That works only
    // while this part lives as long as the host, as in UI_Manager, where both are one object.
    return [host = qv::Ref<qv::Object>(&_host), this, step] {
        if (host) (this->*step)();
    };
}

void FShopOffers::_OfferCashShop(UIB_CashShop::eCATEGORY category, const std::string& question) {
    // Stored when the question is asked, not when it is answered. CashShopSubIndex keeps the value
    // of the last OnOpenCashShop.
    CashShopCategory = category;
    _popups.OpenMessageBox(eUI_MSG_BTN_TYPE::OkCancel, question, _WhileAlive(&FShopOffers::_InitCashShop), nullptr);
}

void FShopOffers::OnNotEnough_Gold(bool gotoShop) {
    if (!gotoShop) {
        _popups.OpenMessageBox(eUI_MSG_BTN_TYPE::Done, "T_POP_GOLDPROCESS_INGAME", nullptr, nullptr);
        return;
    }
    _OfferCashShop(UIB_CashShop::eCATEGORY::Gold, "T_POP_GOLDPROCESS");
}

void FShopOffers::OnNotEnough_Cristal(bool gotoShop) {
    if (!gotoShop) {
        _popups.OpenMessageBox(eUI_MSG_BTN_TYPE::Done, "T_POP_ZEMPROCESS_INGAME", nullptr, nullptr);
        return;
    }
    _OfferCashShop(UIB_CashShop::eCATEGORY::Cristal, "T_POP_ZEMPROCESS");
}

void FShopOffers::OnNotEnough_Play() {
    UAccountData* account = UAccountData::Inst();
    const int amount = account ? account->ConsumePlayCountPerPlay : 0;
    _popups.OpenMessageBox_Str(eUI_MSG_BTN_TYPE::OkCancel,
                               FText::Format(FPopupStack::_GetString("T_POP_BULLETBOX"), {std::to_string(amount)}),
                               _WhileAlive(&FShopOffers::_ChargePlay_ByAd), nullptr);
}

void FShopOffers::_ChargePlay_ByAd() {
    IRewardedAds* ads = FUiLinks::Get().Ads;
    // Without an advertisement service ShowAd is not called and the report below follows. There is
    // no action for a failed showing, so it adds no energy.
    const bool shown = ads && ads->ShowAd(_WhileAlive(&FShopOffers::_ChargePlayADSuccess), nullptr);
    assert_cs::set(shown, "_ChargePlay_ByAd : no advertisement manager");
}

void FShopOffers::_ChargePlayADSuccess() {
    // The account is looked up again because time has passed since the offer. The energy is added
    // before the save so that the save includes it.
    UAccountData* account = UAccountData::Inst();
    if (!account) return;
    account->AddPlay(account->ConsumePlayCountPerPlay);
    account->SaveLocal();
}

void FShopOffers::OnOpenCashShop(UIB_CashShop::eCATEGORY category, int subIndex) {
    CashShopCategory = category;
    CashShopSubIndex = subIndex;
    _InitCashShop();
}

void FShopOffers::_InitCashShop() {
    // A shop that is already open is reused: a second request switches its page instead of
    // stacking another shop.
    UIB_CashShop* shop = _popups.GetPopup<UIB_CashShop>();
    if (!shop) shop = _popups.OpenPopup<UIB_CashShop>(CashShopPrefabPath);
    if (!shop) return;
    // The category value serves as the tab index, so Cristal (2) selects the third tab.
    if (shop->TGGroup_Category) shop->TGGroup_Category->SelectToggle(static_cast<int>(CashShopCategory), true);
    shop->SetSubIndex(CashShopSubIndex);
}
