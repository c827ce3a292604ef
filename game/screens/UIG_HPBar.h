#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/frame/ComDelegate.h"

class UStatBase;

// A hit-point bar over a character, with a background bar that trails a loss after a short delay.
class UIG_HPBar : public qv::Component {
public:
    qv::Ref<UStatBase> ParentStat;
    qv::Ref<qv::GameObject> Tr_HPBarBG;
    qv::Ref<qv::GameObject> Tr_HPBar;
    float BarBGSpeed = 0.4f;  // scale units per second
    float BarBGDelay = 0.5f;  // seconds before the background starts to follow
    float BGScale = 1;
    float CurScale = 1;
    float Delay = 0;

    void Start() override;
    void OnDestroy() override;
    void Update() override;

    void _DG_HPChanged();

private:
    static void _SetScaleX(const qv::Ref<qv::GameObject>& bar, float x);
    void _ShowBars();

    ComDelegate::Handle _hpListener = 0;
};
