/*
 * Passes the three purchase steps to FPurchaseButton unchanged, moving both delegates on, so the
 * base flow applies.
 */
#include "game/services/FPurchaseCustom.h"

void FPurchaseCustom::OnPurchase(ComDelegate success, ComDelegate failed) {
    FPurchaseButton::OnPurchase(std::move(success), std::move(failed));
}

void FPurchaseCustom::_OnOk_Purchase() { FPurchaseButton::_OnOk_Purchase(); }

void FPurchaseCustom::_OnCancel_Purchase() { FPurchaseButton::_OnCancel_Purchase(); }
