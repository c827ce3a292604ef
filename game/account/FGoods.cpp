#include "game/account/FGoods.h"

#include <cmath>
#include <string>

#include "game/account/UAccountData.h"
#include "game/frame/assert_cs.h"
#include "game/tables/UTableManager.h"
#include "game/ui/UI_Manager.h"

namespace {

// The text of a string-table id in the current language; empty after a report when missing.
std::string Text(std::string_view id) {
    const UTableManager* tables = UTableManager::Inst();
    assert_cs::set(tables);
    const std::string* text = tables ? tables->_String.Get(id) : nullptr;
    return text ? *text : std::string();
}

std::string GoodsName(eGOODS_TYPE type) {
    switch (type) {
        case eGOODS_TYPE::Gold: return Text("T_GOODS_GOLD");
        case eGOODS_TYPE::Cristal: return Text("T_GOODS_ZEM");
        case eGOODS_TYPE::Play: return Text("T_GOODS_BULLET");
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
    assert_cs::set(account);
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
    UI_Manager* ui = UI_Manager::Inst();
    assert_cs::set(ui);
    if (ui)
        ui->OpenMessageBox_Str(eUI_MSG_BTN_TYPE::Done, Format(Text("T_POP_LOBBYBOX"), GoodsName(Type), std::to_string(paid)),
                               nullptr, nullptr);
}
