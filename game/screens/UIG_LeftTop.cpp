/*
 * Fills the panel by subscription instead of polling. Start remembers the player, adds listeners
 * to the player, its stat and the run's data, then calls the handlers once so the panel is right
 * before the first change. Health, experience and level handlers read the current values again and
 * write them to texts and sliders. Buff handlers keep one icon per timed buff in BuffElementDic
 * and lay the row out again after each change. OnDestroy hands back the handles Start stored.
 */
#include "game/screens/UIG_LeftTop.h"

#include "engine/assets/Resources.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "game/actors/FBuffElement.h"
#include "game/actors/UPlayer.h"
#include "game/actors/UStat_Player.h"
#include "game/frame/FNumberText.h"
#include "game/frame/assert_cs.h"
#include "game/screens/UIGE_Buff.h"
#include "game/stage/UPlayerData.h"
#include "game/stage/UScene_Ingame.h"

QV_COMPONENT(UIG_LeftTop) {
    t.Field("T_HP", &UIG_LeftTop::T_HP)
        .Field("Slider_HP", &UIG_LeftTop::Slider_HP)
        .Field("T_Exp", &UIG_LeftTop::T_Exp)
        .Field("T_Level", &UIG_LeftTop::T_Level)
        .Field("Slider_Exp", &UIG_LeftTop::Slider_Exp)
        .Field("TrRootBuff", &UIG_LeftTop::TrRootBuff)
        .Field("BuffElementPrefab", &UIG_LeftTop::BuffElementPrefab)
        .Field("BuffIconSpacing", &UIG_LeftTop::BuffIconSpacing);
}

UCharacter* UIG_LeftTop::_Player() const {
    const UScene_Ingame* stage = UScene_Ingame::Inst();
    return stage ? stage->Player.get() : nullptr;
}

void UIG_LeftTop::Start() {
    UCharacter* player = _Player();
    assert_cs::set(player != nullptr, "UIG_LeftTop : the stage has no player");
    // The listeners can be called long after Start returns, so they hold this reference and test
    // it before each call instead of using a bare this.
    const qv::Ref<UIG_LeftTop> self(this);
    if (player) {
        // Kept so that _Unsubscribe removes the handles from the very player that issued them,
        // whatever the stage's Player is by then.
        _player = player;
        if (UStatBase* stat = player->GetStat()) {
            _hp = stat->_HPChangedDelegate.Add([self] {
                if (self) self->_DG_HPChanged();
            });
            // Only UStat_Player has a delegate for the maximum. With another kind of stat _maxHp
            // stays 0, and _Unsubscribe repeats the same cast before it removes anything.
            if (auto* playerStat = dynamic_cast<UStat_Player*>(stat))
                _maxHp = playerStat->_MaxHPChangedDelegate.Add([self] {
                    if (self) self->_DG_HPChanged();
                });
        }
        _addBuff = player->AddBuffDelegate.Add([self](FBuffElement* buff) {
            if (self) self->_DG_AddBuff(buff);
        });
        _removeBuff = player->RemoveBuffDelegate.Add([self](FBuffElement* buff) {
            if (self) self->_DG_RemoveBuff(buff);
        });
    }
    if (UPlayerData* run = UPlayerData::Inst()) {
        _exp = run->ExpChangedDelegate.Add([self] {
            if (self) self->_DG_ExpChanged();
        });
        _level = run->LevelChangedDelegate.Add([self](int level) {
            if (self) self->_DG_LevelChanged(level);
        });
        // The delegate reports later changes only, so the level the run already has is written by
        // hand.
        _DG_LevelChanged(run->CurLevel);
    }
    _DG_HPChanged();
    _DG_ExpChanged();
}

void UIG_LeftTop::OnDestroy() { _Unsubscribe(); }

void UIG_LeftTop::_Unsubscribe() {
    if (UCharacter* player = _player.get()) {
        if (UStatBase* stat = player->GetStat()) {
            stat->_HPChangedDelegate.Remove(_hp);
            if (auto* playerStat = dynamic_cast<UStat_Player*>(stat)) playerStat->_MaxHPChangedDelegate.Remove(_maxHp);
        }
        player->AddBuffDelegate.Remove(_addBuff);
        player->RemoveBuffDelegate.Remove(_removeBuff);
    }
    if (UPlayerData* run = UPlayerData::Inst()) {
        run->ExpChangedDelegate.Remove(_exp);
        run->LevelChangedDelegate.Remove(_level);
    }
}

// Serves both a change of the current value and one of the maximum, since text and slider depend
// on both.
void UIG_LeftTop::_DG_HPChanged() {
    const UCharacter* player = _player.get();
    const UStatBase* stat = player ? player->GetStat() : nullptr;
    if (!stat) return;
    if (T_HP) T_HP->text = FNumberText::Grouped(stat->GetCurHP()) + " / " + FNumberText::Grouped(stat->GetMaxHP());
    if (Slider_HP) Slider_HP->SetValueWithoutNotify(stat->GetHPRate());
}

void UIG_LeftTop::_DG_ExpChanged() {
    const UPlayerData* run = UPlayerData::Inst();
    if (!run) return;
    if (Slider_Exp) Slider_Exp->SetValueWithoutNotify(run->GetExpRate());
    if (T_Exp) T_Exp->text = run->GetExpString();
}

void UIG_LeftTop::_DG_LevelChanged(int level) {
    if (T_Level) T_Level->text = "Lv. " + std::to_string(level);
    // Experience is refreshed along with the level, so the bar and its text are not left showing
    // the state before the level-up.
    _DG_ExpChanged();
}

void UIG_LeftTop::_DG_AddBuff(FBuffElement* buff) {
    if (!buff || buff->TableInfo.Duration <= 0) return;  // a buff without an end shows no icon
    qv::GameObject* object =
        qv::Resources::Instantiate(BuffElementPrefab, TrRootBuff ? &TrRootBuff->transform() : nullptr);
    UIGE_Buff* icon = object ? object->GetComponent<UIGE_Buff>() : nullptr;
    if (!icon) {
        assert_cs::set(false, "UIG_LeftTop : no buff icon template at " + BuffElementPrefab);
        // An instance without the icon component is useless and would stay in the row as an empty
        // entry, so it is destroyed before leaving.
        if (object) qv::GameObject::Destroy(object);
        return;
    }
    icon->SetInfo(buff);
    // The buff's address is the key by which _DG_RemoveBuff finds the icon again.
    BuffElementDic[buff] = icon;
    _LayoutBuffIcons();
}

void UIG_LeftTop::_DG_RemoveBuff(FBuffElement* buff) {
    const auto it = BuffElementDic.find(buff);
    // Reached by buffs that never got an icon, such as those without an end.
    if (it == BuffElementDic.end()) return;
    if (UIGE_Buff* icon = it->second.get()) {
        icon->BuffElement = nullptr;  // the buff is gone before the icon's object is
        // Out of the row at once: the object itself goes at the end of the frame.
        icon->gameObject().transform().SetParent(nullptr, false);
        icon->gameObject().SetActive(false);
        qv::GameObject::Destroy(&icon->gameObject());
    }
    BuffElementDic.erase(it);
    _LayoutBuffIcons();
}

// Places the icons from left to right in child order, moving x only. The pivot term turns a left
// edge into an anchored position: with widths of 40, pivots of 0.5 and a spacing of 6, the first
// icon goes to 20, the next left edge is 46 and the second icon goes to 66.
void UIG_LeftTop::_LayoutBuffIcons() {
    if (!TrRootBuff) return;
    float x = 0;
    for (qv::Transform* child : TrRootBuff->transform().children()) {
        auto* rect = child->gameObject().GetComponent<qv::RectTransform>();
        if (!rect) continue;
        rect->anchoredPosition.x = x + rect->sizeDelta.x * rect->pivot.x;
        x += rect->sizeDelta.x + BuffIconSpacing;
    }
}
