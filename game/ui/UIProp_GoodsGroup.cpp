/*
 * Shows the account's play energy, gold and crystals, and redraws them when one of them changes.
 * Awake switches the entries on or off, fills them once and adds the same refresh to three change
 * delegates; OnDestroy removes it through the stored handles. A notification carries no value
 * here: _Refresh reads all three amounts from the account again, so the order of notifications
 * does not matter.
 */
#include "game/ui/UIProp_GoodsGroup.h"

#include <string>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "game/account/UAccountData.h"
#include "game/frame/FNumberText.h"

QV_COMPONENT(UIProp_GoodsGroup) {
    t.Field("ActivePlay", &UIProp_GoodsGroup::ActivePlay)
        .Field("ActiveGold", &UIProp_GoodsGroup::ActiveGold)
        .Field("ActiveCristal", &UIProp_GoodsGroup::ActiveCristal)
        .Field("RootPlay", &UIProp_GoodsGroup::RootPlay)
        .Field("RootGold", &UIProp_GoodsGroup::RootGold)
        .Field("RootCristal", &UIProp_GoodsGroup::RootCristal)
        .Field("T_Play", &UIProp_GoodsGroup::T_Play)
        .Field("T_Gold", &UIProp_GoodsGroup::T_Gold)
        .Field("T_Cristal", &UIProp_GoodsGroup::T_Cristal);
}

void UIProp_GoodsGroup::Awake() {
    if (RootPlay) RootPlay->SetActive(ActivePlay);
    if (RootGold) RootGold->SetActive(ActiveGold);
    if (RootCristal) RootCristal->SetActive(ActiveCristal);
    UAccountData* account = UAccountData::Inst();
    // Without an account at this moment the texts stay as they are and nothing is subscribed;
    // Awake does not try again later.
    if (!account) return;
    _Refresh();
    // The refresh captures a tracked reference instead of `this`, so a notification that comes
    // after the bar is destroyed does nothing.
    const qv::Ref<UIProp_GoodsGroup> self(this);
    auto refresh = [self] {
        if (self) self->_Refresh();
    };
    _playHandle = account->ChangedPlayDelegate.Add(refresh);
    _goldHandle = account->ChangedGoldDelegate.Add(refresh);
    _cristalHandle = account->ChangedCristalDelegate.Add(refresh);
}

void UIProp_GoodsGroup::OnDestroy() {
    // The account may be gone already when the whole scene closes.
    UAccountData* account = UAccountData::_IsInstance() ? UAccountData::Inst() : nullptr;
    if (!account) return;
    // Each handle goes back to the delegate that issued it; the three must not be mixed up.
    account->ChangedPlayDelegate.Remove(_playHandle);
    account->ChangedGoldDelegate.Remove(_goldHandle);
    account->ChangedCristalDelegate.Remove(_cristalHandle);
}

std::string UIProp_GoodsGroup::PlayText(int play, int max) {
    // Energy from rewards and purchases goes past the refill's cap: "full, and this much more".
    if (play > max) return std::to_string(max) + "/" + std::to_string(max) + " +" + std::to_string(play - max);
    // Reached up to and including the cap: 50 of 50 gives "50/50", while 53 of 50 took the branch
    // above and gave "50/50 +3".
    return std::to_string(play) + "/" + std::to_string(max);
}

void UIProp_GoodsGroup::_Refresh() {
    UAccountData* account = UAccountData::Inst();
    if (!account) return;
    const FAccountData& data = account->GetAccountData();
    // The cap is read at each refresh, so a changed cap shows up with the next notification.
    if (T_Play) T_Play->text = PlayText(data.Play, account->MaxPlayFreeChargeCount);
    if (T_Gold) T_Gold->text = FNumberText::Grouped(static_cast<double>(data.Gold));
    if (T_Cristal) T_Cristal->text = FNumberText::Grouped(static_cast<double>(data.Cristal));
}
