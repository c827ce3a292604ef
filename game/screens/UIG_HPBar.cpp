#include "game/screens/UIG_HPBar.h"

#include <algorithm>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Time.h"
#include "game/actors/UCharacter.h"
#include "game/actors/UStatBase.h"

QV_COMPONENT(UIG_HPBar) {
    t.Field("Tr_HPBarBG", &UIG_HPBar::Tr_HPBarBG)
        .Field("Tr_HPBar", &UIG_HPBar::Tr_HPBar)
        .Field("BarBGSpeed", &UIG_HPBar::BarBGSpeed)
        .Field("BarBGDelay", &UIG_HPBar::BarBGDelay);
}

void UIG_HPBar::Start() {
    const UCharacter* character = gameObject().GetComponentInParent<UCharacter>();
    ParentStat = character ? character->GetStat() : nullptr;
    if (!ParentStat) return;
    _hpListener = ParentStat->_HPChangedDelegate.Add([self = qv::Ref<UIG_HPBar>(this)] {
        if (self) self->_DG_HPChanged();
    });
    CurScale = ParentStat->GetHPRate();
    BGScale = CurScale;
    Delay = BarBGDelay;
    _SetScaleX(Tr_HPBar, CurScale);
    _SetScaleX(Tr_HPBarBG, BGScale);
    _ShowBars();
}

void UIG_HPBar::OnDestroy() {
    if (ParentStat) ParentStat->_HPChangedDelegate.Remove(_hpListener);
}

void UIG_HPBar::_DG_HPChanged() {
    if (!ParentStat) return;
    CurScale = ParentStat->GetHPRate();
    _SetScaleX(Tr_HPBar, CurScale);
    _ShowBars();
}

// An empty bar over a fallen character is only clutter; it comes back with the hit points. The trailing
// background shows only while it trails: level with the bar, the bar covers it exactly, and drawing it
// anyway costs a blended strip over every monster.
void UIG_HPBar::_ShowBars() {
    const bool shown = CurScale > 0;
    for (qv::Transform* child : transform().children()) {
        const bool trail = Tr_HPBarBG && &child->gameObject() == Tr_HPBarBG.get();
        const bool wanted = shown && (!trail || BGScale > CurScale);
        if (child->gameObject().activeSelf() != wanted) child->gameObject().SetActive(wanted);
    }
}

void UIG_HPBar::Update() {
    transform().SetEulerAngles({45, 0, 0});
    if (BGScale == CurScale) {
        Delay = BarBGDelay;
        return;
    }
    if (BGScale < CurScale) {
        BGScale = CurScale;
    } else {
        Delay -= qv::Time::deltaTime();
        if (Delay > 0) return;
        BGScale = std::max(CurScale, BGScale - BarBGSpeed * qv::Time::deltaTime());
    }
    _SetScaleX(Tr_HPBarBG, BGScale);
    _ShowBars();
}

void UIG_HPBar::_SetScaleX(const qv::Ref<qv::GameObject>& bar, float x) {
    if (!bar) return;
    qv::Vec3 scale = bar->transform().localScale();
    scale.x = x;
    bar->transform().SetLocalScale(scale);
}
