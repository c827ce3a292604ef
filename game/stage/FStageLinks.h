#pragma once
#include "game/frame/FGameContext.h"

// What the stage controller asks of the screens and services built on top of it. The HUD main
// and the achievements install their side when they exist; until then the calls do nothing. The
// continue and result popups go through the characters' HUD link (FCharacterLinks::Get().Hud).

// The in-game HUD main and the popups it owns.
class IStageScreens {
public:
    virtual ~IStageScreens() = default;
    // The first wave has started: the HUD queues the starting ability offer.
    virtual void OnStartGame() = 0;
    // The tutorial popup, opened once just before the first wave.
    virtual void OpenTutorialPopup() = 0;
    // An ability offer asked for by an item or a buff.
    virtual void OpenAbilitySelect() = 0;
};

// Achievement checks the stage flow runs.
class IStageAchievements {
public:
    virtual ~IStageAchievements() = default;
    // A stage level was survived; `stageLevel` is the level now starting.
    virtual void CheckSurvival(int stageLevel) = 0;
};

// The installed sides of the current engine; each may be none.
class FStageLinks {
public:
    static FStageLinks& Get() { return FGameContext::Get<FStageLinks>(); }

    IStageScreens* Screens = nullptr;
    IStageAchievements* Achievements = nullptr;
};
