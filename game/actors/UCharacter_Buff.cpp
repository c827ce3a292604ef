// The buff list of a character: adding by overlap rule, the frame update and removal.
#include <algorithm>

#include "engine/core/Time.h"
#include "game/actors/FActorLinks.h"
#include "game/actors/FBuffElement.h"
#include "game/actors/UCharacter.h"
#include "game/actors/UStatBase.h"
#include "game/frame/assert_cs.h"
#include "game/tables/BuffEnums.h"
#include "game/tables/EffectEnums.h"
#include "game/tables/UTableManager.h"

void UCharacter::AddBuff(int buffID, UCharacter* caster) {
    const float attackPower = caster && caster->GetStat() ? caster->GetStat()->GetFinalAttackPower() : 0.0f;
    const qv::Vec3 position = caster ? caster->GetLocation(eLOCATION::Top) : transform().position();
    AddBuff(buffID, attackPower, position);
}

void UCharacter::AddBuff(int buffID, float attackPower, const qv::Vec3& casterPostion) {
    if (buffID == 0 || !IsLive()) return;
    UTableManager* tables = UTableManager::Inst();
    if (!tables) return;
    const FTable_Buff::INFO* info = tables->Buff.Get(buffID);
    if (!info) return;
    if (info->BuffType == eBUFF_TYPE::Ice && !_IsEnableIce()) return;
    if (info->BuffKind == eBUFF_KIND::Debuff && Stat && Stat->IsInvisible()) return;

    if (info->BuffOverlap != eBUFF_OVERLAP::Overlap) {
        for (std::size_t i = BuffList.size(); i-- > 0;) {
            if (i >= BuffList.size()) continue;  // a removal may have shortened the list
            FBuffElement* held = BuffList[i].get();
            if (held->TableInfo.ID != info->ID) continue;
            switch (info->BuffOverlap) {
                case eBUFF_OVERLAP::Override: _RemoveBuff(held, false); break;
                case eBUFF_OVERLAP::Pass: return;
                default: assert_cs::set(false); return;
            }
        }
    }
    auto buff = std::make_unique<FBuffElement>();
    buff->Init(this, *info, attackPower, casterPostion);
    _AddBuff(std::move(buff));
}

void UCharacter::_AddBuff(std::unique_ptr<FBuffElement> buff) {
    FBuffElement* raw = buff.get();
    raw->OnPossess();
    AddBuffDelegate.Invoke(raw);
    BuffList.push_back(std::move(buff));
}

void UCharacter::_RemoveBuff(FBuffElement* buff, bool endEffect) {
    buff->OnUnpossess(endEffect);
    RemoveBuffDelegate.Invoke(buff);
    auto it = std::find_if(BuffList.begin(), BuffList.end(),
                           [buff](const std::unique_ptr<FBuffElement>& held) { return held.get() == buff; });
    if (it == BuffList.end()) return;
    // An element whose own tick caused the removal is still running: it is freed after the update.
    if (_bUpdatingBuff) _RetiredBuffs.push_back(std::move(*it));
    BuffList.erase(it);
}

void UCharacter::_RemoveAllBuff() {
    while (!BuffList.empty()) _RemoveBuff(BuffList.back().get(), false);
}

void UCharacter::ReleaseBuff_ByKind(eBUFF_KIND kind) {
    for (std::size_t i = BuffList.size(); i-- > 0;) {
        if (i >= BuffList.size()) continue;
        FBuffElement* held = BuffList[i].get();
        if (held->TableInfo.BuffKind == kind) _RemoveBuff(held, true);
    }
}

void UCharacter::_UpdateBuff() {
    if (BuffList.empty()) return;
    if (!IsLive()) {
        _RemoveAllBuff();
        return;
    }
    const float deltaTime = qv::Time::deltaTime();
    _bUpdatingBuff = true;
    for (std::size_t i = BuffList.size(); i-- > 0;) {
        // A tick that killed the holder ends the pass: the dead take no further ticks (and no second death).
        if (BuffList.empty() || !IsLive()) break;
        if (i >= BuffList.size()) continue;
        BuffList[i]->Update(deltaTime);
    }
    _bUpdatingBuff = false;
    _RetiredBuffs.clear();
    // A holder killed by a tick loses every buff in the same frame.
    if (!IsLive()) {
        _RemoveAllBuff();
        return;
    }
    for (std::size_t i = BuffList.size(); i-- > 0;) {
        if (i >= BuffList.size()) continue;
        FBuffElement* held = BuffList[i].get();
        if (!held->IsLive()) _RemoveBuff(held, true);
    }
}
