#pragma once
#include <string>

#include "engine/core/Object.h"
#include "game/frame/ComDelegate.h"
#include "game/frame/FUIPrefabPath.h"
#include "game/tables/FGoods.h"
#include "game/ui/UIB_CashShop.h"

class FPopupStack;

// The UI manager's way to goods: their icons, the dialogs for missing gold, crystals and play energy
// (the last one offers energy for a rewarded advertisement), and the way into the cash shop.
class FShopOffers {
public:
    // Icons of the goods types (sprite paths).
    std::string Tex_Goods_Gold;
    std::string Tex_Goods_Cristal;
    std::string Tex_Goods_Play;
    FUIPrefabPath CashShopPrefabPath;

    // The icon sprite of a goods type; empty for any other type.
    std::string GetGoodsImage(eGOODS_TYPE type) const;
    // With `gotoShop` the box offers the shop's page of that goods.
    void OnNotEnough_Gold(bool gotoShop);
    void OnNotEnough_Cristal(bool gotoShop);
    // Offers play energy for a reward offer.
    void OnNotEnough_Play();
    void OnOpenCashShop(UIB_CashShop::eCATEGORY category, int subIndex);
    UIB_CashShop::eCATEGORY GetCashShopCategory() const { return CashShopCategory; }
    int GetCashShopSubIndex() const { return CashShopSubIndex; }

protected:
    // The dialogs open on `popups`; their answers count only while `host` lives.
    FShopOffers(qv::Object& host, FPopupStack& popups) : _host(host), _popups(popups) {}

private:
    void _OfferCashShop(UIB_CashShop::eCATEGORY category, const std::string& question);
    void _InitCashShop();
    void _ChargePlay_ByAd();
    void _ChargePlayADSuccess();
    // Runs `step` on this part while its host lives.
    ComDelegate _WhileAlive(void (FShopOffers::*step)());

    qv::Object& _host;
    FPopupStack& _popups;
    UIB_CashShop::eCATEGORY CashShopCategory = UIB_CashShop::eCATEGORY::Character;
    int CashShopSubIndex = 0;
};
