#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "game/autoplay/FAutoPlayFinger.h"
#include "game/autoplay/FAutoPlayGoal.h"
#include "game/autoplay/FAutoPlayMenus.h"
#include "game/autoplay/FAutoPlayPilot.h"
#include "game/autoplay/FAutoPlayRun.h"
#include "game/autoplay/FAutoPlayRunWatch.h"
#include "game/frame/UProjectMng.h"

// The bot that plays the game as a person would: it taps the buttons of the title, the lobby and the
// popups, steers with the controller's stick and fires the skill with its key, all through the
// engine's input. It survives scene changes and writes down every run it plays.
class UAutoPlay : public qv::Component {
public:
    FAutoPlayGoal Goal;
    std::int32_t CharacterID = 0;     // chosen in the lobby; 0 keeps the account's
    std::int32_t PlanetLevel = 0;     // chosen in the lobby; 0 keeps the account's
    FAutoPlayRunRecord RunBase;       // seed and set-up copied into every record
    bool RandomAbilityPicks = false;  // offers answered at random instead of by the preference table
    bool QuitWhenDone = true;         // asks the engine to quit once the goal is reached
    std::function<void(const FAutoPlayRunRecord&)> OnRunFinished;

    void Awake() override;
    void Update() override;

    bool IsDone() const { return _done; }
    const std::vector<FAutoPlayRunRecord>& Records() const { return _records; }

private:
    void _PlayTitle();
    void _PlayLobby();
    void _PlayStage(float dt);
    void _OnResult();
    void _Done();
    static bool _IsScreenIdle();

    FAutoPlayFinger _Finger;
    FAutoPlayMenus _Menus;
    FAutoPlayPilot _Pilot;
    FAutoPlayRunWatch _Watch;
    std::vector<FAutoPlayRunRecord> _records;
    eSCENE_TYPE _scene = eSCENE_TYPE::None;
    bool _inRun = false;
    bool _resultSeen = false;
    bool _done = false;
    std::uint64_t _frames = 0;
};
