/*
 * Pays goods into the player's account and shows the player what was received. The code is reached
 * through the IGoodsPayout interface: an installer registered at static initialization puts the
 * payout object into the table links of a game context.
 */
#include <string>

#include "game/frame/FNumberText.h"
#include "game/account/UAccountData.h"
#include "game/frame/assert_cs.h"
#include "game/tables/FGoods.h"
#include "game/tables/FTableLinks.h"
#include "game/tables/FText.h"
#include "game/ui/UI_Manager.h"

namespace {

std::string GoodsName(eGOODS_TYPE type) {
    switch (type) {
        case eGOODS_TYPE::Gold: return FText::Get("T_GOODS_GOLD");
        case eGOODS_TYPE::Cristal: return FText::Get("T_GOODS_ZEM");
        case eGOODS_TYPE::Play: return FText::Get("T_GOODS_BULLET");
        // A type without a case gets an empty name; the payment itself does not depend on it.
        default: return {};
    }
}

// Goods paid into the account and shown in a message box.
class FGoodsPayout : public IGoodsPayout {
public:
    void DoReward(const FGoods& goods, bool savedLocalFile, bool /*openMessageBox*/) override {
        if (goods.Type == eGOODS_TYPE::None) return;
        UAccountData* account = UAccountData::Inst();
        assert_cs::set(account);
        if (!account) return;
        // The box shows the amount AddGoods returns, which is not taken from the goods record
        // directly.
        const std::int64_t paid = account->AddGoods(goods);
        // Saving comes after the payment so that the saved account includes it.
        if (savedLocalFile) account->SaveLocal();
        // Every caller wants the box, so it is shown whatever the flag says.
        UI_Manager* ui = UI_Manager::Inst();
        assert_cs::set(ui);
        if (ui)
            ui->OpenMessageBox_Str(
                eUI_MSG_BTN_TYPE::Done,
                FText::Format(FText::Get("T_POP_LOBBYBOX"),
                              {GoodsName(goods.Type), FNumberText::Grouped(static_cast<double>(paid))}),
                nullptr, nullptr);
    }
};

// The constant exists only so that its initializer runs; nothing reads it.
[[maybe_unused]] const bool kInstalled = FGameContext::AddInstaller([](FGameContext& context) {
    // One stateless object serves every context and, being static, outlives the installer call, so
    // the stored pointer stays valid.
    static FGoodsPayout payout;
    context.Part<FTableLinks>().Goods = &payout;
});

}  // namespace
