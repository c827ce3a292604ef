#pragma once
#include "engine/core/Component.h"
#include "game/services/FPurchaseButton.h"

// Puts one offer on the button of its object: a click starts the purchase.
class UPurchaseButton : public qv::Component {
public:
    FPurchaseButton Purchase;

protected:
    void Start() override;
};
