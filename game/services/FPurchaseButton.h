#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"  // completes the handles TypeRegistry.h uses
#include "engine/assets/TypeRegistry.h"
#include "game/account/AccountEnums.h"
#include "game/frame/ComDelegate.h"
#include "game/tables/FGoods.h"

class UAccountData;

// One offer bought with the game's own goods: a price in gold or crystals and a grant of gold,
// crystals or a character. A purchase asks for confirmation, checks the balance, pays, grants, saves
// the account and confirms; a short balance opens the shortage dialog and changes nothing.
class FPurchaseButton {
public:
    eGOODS_TYPE NeedGoods = eGOODS_TYPE::Cristal;
    std::int32_t NeedValue = 0;
    eGAIN_GOODS GainGoods = eGAIN_GOODS::Gold;
    // The amount of gold or crystals, or the character's table ID, in decimal digits.
    std::string GainValue;
    // Told after every successful purchase of this offer; stays set.
    ComDelegate SuccessCallBack;

    FPurchaseButton() = default;
    // The confirmation box holds on to the offer it belongs to: offers are not copied.
    FPurchaseButton(const FPurchaseButton&) = delete;
    FPurchaseButton& operator=(const FPurchaseButton&) = delete;
    virtual ~FPurchaseButton() = default;

    // `success` (may be none) runs once the goods are granted; `failed` (may be none) when the
    // player cancels. A new purchase replaces the actions of one under way.
    virtual void OnPurchase(ComDelegate success, ComDelegate failed);
    // The OK and Cancel actions of the confirmation box.
    virtual void _OnOk_Purchase();
    virtual void _OnCancel_Purchase();

    static void DescribeFields(qv::StructBuilder<FPurchaseButton>& b) {
        b.Field("NeedGoods", &FPurchaseButton::NeedGoods)
            .Field("NeedValue", &FPurchaseButton::NeedValue)
            .Field("GainGoods", &FPurchaseButton::GainGoods)
            .Field("GainValue", &FPurchaseButton::GainValue);
    }

protected:
    ComDelegate SuccessDelegate;
    ComDelegate FailedDelegate;

private:
    // Whether the balance covers the price; opens the shortage dialog when it does not.
    bool _CheckBalance(UAccountData& account);
    // The grant as a number, checked before anything is paid; none (after a report) when it
    // cannot be granted.
    std::optional<std::int64_t> _ParseGain(UAccountData& account) const;
    void _Pay(UAccountData& account);
    void _Grant(UAccountData& account, std::int64_t amount);

    std::shared_ptr<char> _Life = std::make_shared<char>();
};
