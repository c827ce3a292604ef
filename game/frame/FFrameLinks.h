#pragma once
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "game/frame/ComDelegate.h"
#include "game/frame/FGameContext.h"

// What the application frame asks of the floors built on top of it.

// The UI manager's screen cover as the scene flow drives it: fades, the loading display, input.
class ISceneCover {
public:
    virtual ~ISceneCover() = default;
    // Fades in real time; `dg` (may be none) runs when the fade completes.
    virtual void OnFadeOut(ComDelegate dg) = 0;
    virtual void OnFadeIn(ComDelegate dg) = 0;
    virtual void OnLoadingBegin() = 0;
    virtual void OnLoadingProc(float rate) = 0;
    virtual void OnLoadingEnd() = 0;
    virtual void DisableInput() = 0;
    virtual void EnableInput() = 0;
    virtual bool IsEnableInput() const = 0;
};

// The UI manager's popups as the scene flow drives them: the scene change and the back key.
class IScenePopups {
public:
    virtual ~IScenePopups() = default;
    // Closes every open popup before a scene change.
    virtual void OnChangeScene() = 0;
    // The back key: closes the stage's pause popup, else the newest popup; false when none is open.
    virtual bool ClosePausePopup() = 0;
    virtual bool CloseLastPopup() = 0;
    // Asks the player whether to leave the game; `quit` runs on yes.
    virtual void AskToQuit(ComDelegate quit) = 0;
};

// Where the sound manager reads the player's volumes and each clip's volume factor.
class ISoundSettings {
public:
    virtual ~ISoundSettings() = default;
    // False, touching nothing, when no device settings are loaded.
    virtual bool ReadVolumes(float& bgm, float& sound) = 0;
    // Keeps the volume in the device settings and saves them.
    virtual void KeepBGMVolume(float volume) = 0;
    virtual void KeepSoundVolume(float volume) = 0;
    // The clip's factor from the sound table; 1 for clips the table does not name.
    virtual float ClipVolume(const std::string& clipName) = 0;
};

class UObject;
class UResourcesMng;

// What a floor above keeps of the registered resource manager (the actors' effect spawning, the
// serving of its effect queue and the orbs): made when the manager registers, dropped when it goes.
class IResourcesPart {
public:
    virtual ~IResourcesPart() = default;
    virtual void InsertEffectQueue(UObject* obj, std::string prefab) = 0;
    virtual void CreateOrb_Exp(const qv::Vec3& origin, const qv::Vec3& dir, int exp) = 0;
    // Once a frame, in the manager's update: serves the oldest queued effect.
    virtual void Update() = 0;
};

// The installed sides of the current engine; each may be none.
class FFrameLinks {
public:
    static FFrameLinks& Get() { return FGameContext::Get<FFrameLinks>(); }

    // The UI manager of the running scenes, looked up on each call; none while there is none.
    ISceneCover* (*FindCover)() = nullptr;
    IScenePopups* (*FindPopups)() = nullptr;
    ISoundSettings* Sound = nullptr;
    std::unique_ptr<IResourcesPart> (*MakeResourcesPart)(UResourcesMng& owner) = nullptr;

    static ISceneCover* Cover() {
        const FFrameLinks& links = Get();
        return links.FindCover ? links.FindCover() : nullptr;
    }
    static IScenePopups* Popups() {
        const FFrameLinks& links = Get();
        return links.FindPopups ? links.FindPopups() : nullptr;
    }
};
