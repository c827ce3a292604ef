/*
 * Covers the screen during a scene change with a black fade, an input blocker and a loading
 * display. A fade request checks CurFadeType, then starts a routine on the host component that
 * moves the image's alpha once a frame and runs the caller's delegate at the end. Fading out
 * blocks input and leaves the screen black in FadeKeep; fading in goes on from there and gives
 * input back. The loading calls do not look at the fade state.
 */
#include "game/ui/FScreenCover.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "game/frame/FMath.h"
#include "game/frame/assert_cs.h"
#include "game/tables/UTableManager.h"

namespace {
double RealNow() { return qv::Time::realtimeSinceStartup(); }
}  // namespace

// ---- input blocker ----

void FScreenCover::DisableInput() {
    if (Obj_IgnoreInput) Obj_IgnoreInput->SetActive(true);
}

void FScreenCover::EnableInput() {
    if (Obj_IgnoreInput) Obj_IgnoreInput->SetActive(false);
}

// Without a blocker object input counts as enabled, so a caller that waits for it is not held up.
bool FScreenCover::IsEnableInput() const { return !Obj_IgnoreInput || !Obj_IgnoreInput->activeSelf(); }

// ---- fades ----

bool FScreenCover::_IsFadeImageActive() const { return Img_Fade && Img_Fade->gameObject().activeSelf(); }

void FScreenCover::_SetFadeImageActive(bool active) {
    if (Img_Fade) Img_Fade->gameObject().SetActive(active);
}

void FScreenCover::_SetFadeAlpha(float alpha) {
    if (Img_Fade) Img_Fade->color = qv::Vec4{0, 0, 0, alpha};
}

void FScreenCover::OnFadeOut(ComDelegate dg) {
    // Only None lets a fade out start. A screen already kept black is refused too, and a refused
    // `dg` does not run.
    if (CurFadeType != eFADE_TYPE::None) {
        assert_cs::set(false, "OnFadeOut : fade already " + std::to_string(static_cast<int>(CurFadeType)));
        return;
    }
    _host.StartRoutine(_CO_FadeOut(std::move(dg)));
}

qv::Routine FScreenCover::_CO_FadeOut(ComDelegate dg) {
    DisableInput();
    CurFadeType = eFADE_TYPE::FadeOut;
    const double start = RealNow();
    assert_cs::set(!_IsFadeImageActive(), "OnFadeOut : fade image already shown");
    _SetFadeImageActive(true);
    while (RealNow() - start <= FadeDuration) {
        // The clock is read again after the loop test and may have passed the end by then, hence
        // the clamp. With a duration of 0.5, 0.125 seconds give an alpha of 0.25.
        _SetFadeAlpha(std::clamp(static_cast<float>((RealNow() - start) / FadeDuration), 0.0f, 1.0f));
        co_await qv::NextFrame{};
    }
    // The last frame of the loop usually stops short of 1, so full black is set here.
    _SetFadeAlpha(1);
    // The state changes before `dg` runs: OnFadeIn refuses FadeOut, so a delegate that fades in at
    // once needs FadeKeep.
    CurFadeType = eFADE_TYPE::FadeKeep;
    if (dg) dg();
}

void FScreenCover::OnFadeIn(ComDelegate dg) {
    if (CurFadeType == eFADE_TYPE::FadeOut || CurFadeType == eFADE_TYPE::FadeIn) {
        assert_cs::set(false, "OnFadeIn : fade already " + std::to_string(static_cast<int>(CurFadeType)));
        return;
    }
    // With no fade out before it, the cover goes up in one step, so the fade in still starts from
    // black with input blocked.
    if (CurFadeType == eFADE_TYPE::None) {
        DisableInput();
        _SetFadeImageActive(true);
        _SetFadeAlpha(1);
    }
    _host.StartRoutine(_CO_FadeIn(std::move(dg)));
}

qv::Routine FScreenCover::_CO_FadeIn(ComDelegate dg) {
    CurFadeType = eFADE_TYPE::FadeIn;
    const double start = RealNow();
    assert_cs::set(_IsFadeImageActive(), "OnFadeIn : fade image not shown");
    while (RealNow() - start <= FadeDuration) {
        _SetFadeAlpha(1.0f - std::clamp(static_cast<float>((RealNow() - start) / FadeDuration), 0.0f, 1.0f));
        co_await qv::NextFrame{};
    }
    _SetFadeAlpha(0);
    // The state, image and input are all reset before `dg`, which may therefore start the next
    // fade out.
    CurFadeType = eFADE_TYPE::None;
    _SetFadeImageActive(false);
    EnableInput();
    if (dg) dg();
}

// ---- loading display ----

void FScreenCover::OnLoadingBegin() {
    if (Obj_Loading) Obj_Loading->SetActive(true);
    // The tips take turns, one a load (no draw from the seeded random source: a replay stays the same).
    // Between two scenes the string table may be gone: the last tip stays then.
    const UTableManager* tables = UTableManager::Inst();
    if (T_LoadingTip && tables && !LoadingTipIDs.empty()) {
        // The counter only grows and the remainder picks the tip: with 3 tips, the fourth load
        // (counter 3) shows index 0 again. It also advances past an id without a text, so that id
        // does not hold up the others.
        if (const std::string* tip = tables->_String.Get(LoadingTipIDs[_nextLoadingTip % LoadingTipIDs.size()]))
            T_LoadingTip->text = *tip;
        ++_nextLoadingTip;
    }
    OnLoadingProc(0);
}

void FScreenCover::OnLoadingProc(float rate) {
    // A rate of 0.456 shows as "Loading 46%".
    if (T_LoadingProgress)
        T_LoadingProgress->text = "Loading " + std::to_string(FMath::RoundToInt(rate * 100.0f)) + "%";
    if (Img_LoadingBar) Img_LoadingBar->fillAmount = std::clamp(rate, 0.0f, 1.0f);
}

void FScreenCover::OnLoadingEnd() {
    if (Obj_Loading) Obj_Loading->SetActive(false);
}
