#pragma once
#include "game/services/FPurchaseButton.h"

// The offer the cash shop's character page owns and rewrites (price, grant, character) before
// each purchase. Gold and crystal prices go exactly the base's way.
class FPurchaseCustom : public FPurchaseButton {
public:
    void OnPurchase(ComDelegate success, ComDelegate failed) override;
    void _OnOk_Purchase() override;
    void _OnCancel_Purchase() override;
};
