#pragma once
#include <string>

#include "game/stage/StageEnums.h"
#include "tests/game/screens/ScreenTest.h"

class UScene_Ingame;
class UPlayer;
class USoundManager;
class UCharacter;

// The game as one player meets it: the real title, lobby and stage scenes in one process, driven
// through their buttons in the order the game opens them, with the game's own sound manager and the
// scripted sign-in services. Saves live in a folder of the test's own.
class JourneyTest : public ScreenTest {
protected:
    JourneyTest();
    void SetUp() override;

    // From the title's touch layer through the sign-in choice to the lobby.
    void SignIn(const std::string& button);
    // One roll of the lobby's stage box, then the box closed; answers the bonus won.
    int SpinStageBox();
    // The lobby's start button, up to the stage's first frame of play.
    void StartStage();
    // Frames of play in which the stage's popups are answered as a player would (the first card of an
    // ability offer, the boss announcement's ready button), until `done` or `seconds` of real time.
    bool PlayUntil(const std::function<bool()>& done, double seconds);
    bool PlayUntil(eGAME_STATE state, double seconds);
    // In the boss fight: how far the boss comes toward a player standing out of its reach.
    float BossApproach();
    // The first offer of the run, left open for the test to look at.
    class UIGP_AbilitySelect* UntilFirstOffer();
    // The boss dies; the result's lobby button; back in the lobby.
    void ClearStageToLobby();

    static bool HasBuff(const UCharacter& character, int buffID);
    UScene_Ingame* Stage();
    UPlayer* Player();
    USoundManager* Sound();
    qv::GameObject* LobbyMain();
};
