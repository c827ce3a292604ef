#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/frame/ComDelegate.h"
#include "game/frame/FFrameLinks.h"

// The UI manager's cover of the whole screen: the black fade of every scene change, the input
// blocker and the loading display with its percentage, bar and tips. Its routines run on the
// manager's component, so a fade goes on across a scene change.
class FScreenCover : public ISceneCover {
public:
    enum class eFADE_TYPE : std::int32_t { None = 0, FadeOut = 1, FadeKeep = 2, FadeIn = 3 };

    qv::Ref<qv::GameObject> Obj_Loading;
    qv::Ref<qv::Text> T_LoadingProgress;
    qv::Ref<qv::Image> Img_LoadingBar;  // filled from the left as the load goes on
    qv::Ref<qv::Text> T_LoadingTip;
    std::vector<std::string> LoadingTipIDs;  // string ids of the tips, shown in turn
    qv::Ref<qv::GameObject> Obj_IgnoreInput;
    qv::Ref<qv::Image> Img_Fade;
    float FadeDuration = 0.5f;

    // Fades in real time; `dg` (may be none) runs when the fade completes. A request the current
    // fade state does not allow is reported and dropped.
    void OnFadeOut(ComDelegate dg) override;
    void OnFadeIn(ComDelegate dg) override;
    eFADE_TYPE GetFadeType() const { return CurFadeType; }

    void OnLoadingBegin() override;
    void OnLoadingProc(float rate) override;
    void OnLoadingEnd() override;

    // Plain switches, not counted.
    void DisableInput() override;
    void EnableInput() override;
    bool IsEnableInput() const override;

protected:
    explicit FScreenCover(qv::Component& host) : _host(host) {}

private:
    qv::Routine _CO_FadeOut(ComDelegate dg);
    qv::Routine _CO_FadeIn(ComDelegate dg);
    void _SetFadeAlpha(float alpha);
    bool _IsFadeImageActive() const;
    void _SetFadeImageActive(bool active);

    qv::Component& _host;
    eFADE_TYPE CurFadeType = eFADE_TYPE::None;
    std::size_t _nextLoadingTip = 0;
};
