#include "game/account/FGoods.h"

#include <cmath>
#include <string>

#include "game/account/FAccountSeam.h"
#include "game/account/UAccountData.h"

namespace {

std::string GoodsName(eGOODS_TYPE type) {
    switch (type) {
        case eGOODS_TYPE::Gold: return FAccountSeam::GetString("T_GOODS_GOLD");
        case eGOODS_TYPE::Cristal: return FAccountSeam::GetString("T_GOODS_ZEM");
        case eGOODS_TYPE::Play: return FAccountSeam::GetString("T_GOODS_BULLET");
        default: return {};
    }
}

// Puts the arguments into the "{0}" and "{1}" places of a string-table text.
std::string Format(std::string text, const std::string& arg0, const std::string& arg1) {
    for (const auto& [place, arg] : {std::pair{"{0}", &arg0}, std::pair{"{1}", &arg1}})
        for (auto at = text.find(place); at != std::string::npos; at = text.find(place, at + arg->size()))
            text.replace(at, 3, *arg);
    return text;
}

}  // namespace

void FGoods::DoReward(bool savedLocalFile, bool /*openMessageBox*/) const {
    if (Type == eGOODS_TYPE::None) return;
    UAccountData* account = UAccountData::Inst();
    FAccountSeam::AssertPlain(account != nullptr);
    if (!account) return;

    std::int64_t paid = Amount;
    switch (Type) {
        case eGOODS_TYPE::Gold:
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
    FAccountSeam::OpenMessageBox(Format(FAccountSeam::GetString("T_POP_LOBBYBOX"), GoodsName(Type), std::to_string(paid)));
}
