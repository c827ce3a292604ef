/*
 * Plays the game one decision per frame: Update looks at the current scene and hands over to the
 * title, lobby or stage step, which acts through the finger. A run opens on the first stage frame,
 * is recorded when a result popup shows up, and is closed on the return to the lobby. The goal is
 * checked at the matching point of that path, and reaching it stops all further decisions.
 */
#include "game/autoplay/UAutoPlay.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/actors/UPlayer.h"
#include "game/autoplay/FAutoPlayStagePopups.h"
#include "game/stage/UScene_Ingame.h"
#include "game/ui/UI_Manager.h"

QV_COMPONENT(UAutoPlay) {
    t.Field("CharacterID", &UAutoPlay::CharacterID).Field("PlanetLevel", &UAutoPlay::PlanetLevel);
}

void UAutoPlay::Awake() { qv::GameObject::DontDestroyOnLoad(&gameObject()); }

bool UAutoPlay::_IsScreenIdle() {
    // A person waits for the picture: nothing is tapped during a fade or a scene change.
    const UI_Manager* ui = UI_Manager::Inst();
    // A missing UI manager counts as busy, so the bot waits.
    return ui && ui->GetFadeType() == UI_Manager::eFADE_TYPE::None && ui->IsEnableInput() &&
           UProjectMng::TimeScales().TimeScale_Scene > 0;
}

void UAutoPlay::Update() {
    // Comes before the done check, so the finger is still updated after the goal is reached.
    _Finger.Update();
    if (_done) return;
    ++_frames;
    if (Goal.Kind == FAutoPlayGoal::eKIND::Frames && _frames >= Goal.Frames) {
        _Done();
        return;
    }
    const UProjectMng* mng = UProjectMng::Inst();
    const eSCENE_TYPE scene = mng ? mng->GetSceneType() : eSCENE_TYPE::None;
    // A touch or stick held over from the old scene must not act on the new one, and the pilot
    // starts without memory of the last stage.
    if (scene != _scene) {
        _Finger.Release();
        _Pilot = FAutoPlayPilot{};
        _scene = scene;
    }
    switch (scene) {
        case eSCENE_TYPE::Title: _PlayTitle(); break;
        case eSCENE_TYPE::Lobby: _PlayLobby(); break;
        case eSCENE_TYPE::Ingame: _PlayStage(qv::Time::deltaTime()); break;
        default: break;
    }
}

void UAutoPlay::_PlayTitle() {
    if (!_IsScreenIdle()) return;
    qv::Button* button = _Menus.NextTapInTitle();
    if (!button) return;
    // The title goal is met as soon as there is a button to tap; it is not tapped.
    if (Goal.Kind == FAutoPlayGoal::eKIND::Title) _Done();
    else _Finger.Tap(*button);
}

void UAutoPlay::_PlayLobby() {
    if (!_IsScreenIdle()) return;
    if (_inRun) {
        // Back from a stage: that run is over.
        _inRun = false;
        if (Goal.Kind == FAutoPlayGoal::eKIND::Lobby) {
            _Done();
            return;
        }
    }
    _Menus.CharacterID = CharacterID;
    _Menus.PlanetLevel = PlanetLevel;
    if (qv::Button* button = _Menus.NextTapInLobby()) _Finger.Tap(*button);
}

void UAutoPlay::_PlayStage(float dt) {
    if (!_inRun) {
        _inRun = true;
        _resultSeen = false;
        _Watch.Begin(RunBase);
    }
    _Watch.Observe(dt);
    const UI_Manager* ui = UI_Manager::Inst();
    UIB_Popup* popup = ui ? ui->GetPopupLast() : nullptr;
    // The whole list is searched because the result need not be the last popup; _resultSeen keeps
    // it to one record per run.
    if (ui && !_resultSeen)
        for (const auto& open : ui->GetPopupList())
            if (open && FAutoPlayStagePopups::IsResult(*open)) _OnResult();
    // _OnResult may have reached the goal and released the finger, so nothing more may be pressed.
    if (_done) return;
    if (popup) {
        _Finger.Steer({0, 0});
        if (!_IsScreenIdle()) return;
        const FAutoPlayStagePopups::FTap tap = FAutoPlayStagePopups::NextTap(*popup, RandomAbilityPicks);
        // The ability is noted only if Tap reports success, so a refused tap leaves no pick in the
        // record.
        if (tap.Button && _Finger.Tap(*tap.Button) && tap.AbilityID != 0) _Watch.OnAbilityChosen(tap.AbilityID);
        return;
    }
    UScene_Ingame* stage = UScene_Ingame::Inst();
    UPlayer* player = stage ? stage->Player.get() : nullptr;
    // Relies on the order of eGAME_STATE: values up to Ready_NormalRegion leave the stick centred.
    if (!player || !player->IsLive() || stage->GetGameState() <= eGAME_STATE::Ready_NormalRegion) {
        _Finger.Steer({0, 0});
        return;
    }
    const FAutoPlaySteer steer = _Pilot.Think(*stage, *player, dt);
    _Finger.Steer(steer.Stick);
    if (steer.UseSkill) _Finger.TapKey(qv::Key::Space);
}

void UAutoPlay::_OnResult() {
    _resultSeen = true;
    _records.push_back(_Watch.Finish());
    // The listener gets a reference into _records, which a later push_back may move, so it must
    // copy what it keeps.
    if (OnRunFinished) OnRunFinished(_records.back());
    if (Goal.Kind == FAutoPlayGoal::eKIND::Result) _Done();
}

void UAutoPlay::_Done() {
    _done = true;
    _Finger.Release();
    if (QuitWhenDone) qv::Engine::Get().RequestQuit();
}
