#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/DrawList2D.h"
#include "game/frame/ComDelegate.h"

class UCharacter;
class UStatBase;
namespace qv {
class Camera;
}

// A hit-point bar over a character, with a background bar that trails a loss after a short delay.
// A boss's bar stands clear of its body and of the HUD, on screen: over the head, or under the feet
// when the head is at the top of the screen.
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
    void LateUpdate() override;

    void _DG_HPChanged();
    // Whether this bar stands clear of its body and of the HUD (a boss's).
    bool StandsClear() const;
    // On the screen of this camera (origin bottom left): the bar, and the body it belongs to.
    qv::PixelRect ScreenRect(const qv::Camera& camera) const;
    qv::PixelRect BodyScreenRect(const qv::Camera& camera) const;

private:
    static void _SetScaleX(const qv::Ref<qv::GameObject>& bar, float x);
    void _ShowBars();
    void _StandClear(const qv::Camera& camera);

    ComDelegate::Handle _hpListener = 0;
    qv::Ref<UCharacter> _Owner;
    qv::Vec2 _HalfSize{0};  // of the bar's backing, in its own space
    bool _UnderFeet = false;
};
