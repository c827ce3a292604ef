/*
 * Hands a reward to the registered payout; when none is registered, nothing happens.
 */
#include "game/tables/FGoods.h"

#include "game/tables/FTableLinks.h"

void FGoods::DoReward(bool savedLocalFile, bool openMessageBox) const {
    if (IGoodsPayout* payout = FTableLinks::Get().Goods) payout->DoReward(*this, savedLocalFile, openMessageBox);
}
