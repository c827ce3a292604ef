#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "game/actors/FCharacterLinks.h"
#include "game/stage/FStageLinks.h"
#include "game/stage/StageEnums.h"
#include "tests/support/EngineTest.h"

class UScene_Ingame;
class UPlayerData;
class UAccountData;
class UPlayer;
class UMonsterData;

// A placeholder of the monster row (id, level) made at `position` (not through a spawn group).
UMonsterData* MakeMonsterPlaceholder(int monsterID, int level, const qv::Vec3& position);
// Takes every hit point at once, as a blow would.
void KillCharacter(class UCharacter& character);

// What the stage asks of the HUD and its popups, written down in order.
class FRecordingStageScreens : public IStageScreens, public IStageHud {
public:
    std::vector<std::string> calls;

    void OnStartGame() override { calls.push_back("OnStartGame"); }
    void OpenTutorialPopup() override { calls.push_back("Tutorial"); }
    void OpenAbilitySelect() override { calls.push_back("AbilitySelect"); }
    qv::VirtualJoystick* GetJoystick() override { return nullptr; }
    void OpenContinuePopup() override { calls.push_back("Continue"); }
    void OpenResultPopup(bool isClear) override { calls.push_back(isClear ? "Result:clear" : "Result:fail"); }
    void OpenBossAppear(const FBossAppearInfo& info) override {
        calls.push_back("BossAppear:" + std::to_string(info.Remain));
    }
};

// The real stage scene "Map01" headless, with an account in a save folder of its own and a seeded
// random source. Frames are 1/64 s so that every stage time is a whole number of frames.
class StageTest : public qv::test::EngineTest {
protected:
    static constexpr double kFrame = 1.0 / 64.0;

    StageTest();
    ~StageTest() override;

    // Loads "Map01"; scene values may be changed before the first frame starts the stage.
    void LoadStage();
    void StepSeconds(double seconds) { StepFrames(static_cast<int>(seconds / kFrame + 0.5), kFrame); }
    // Steps frames until the state is reached; false after `maxSeconds`.
    bool StepUntil(eGAME_STATE state, double maxSeconds);
    // A placeholder of the monster row made at `position` (not through a spawn group).
    UMonsterData* MakePlaceholder(int monsterID, const qv::Vec3& position);
    void Kill(class UCharacter& character);

    UScene_Ingame* stage = nullptr;
    UPlayerData* run = nullptr;
    UAccountData* account = nullptr;
    std::filesystem::path saveFolder;
    FRecordingStageScreens screens;
    // Every state change with the frame it happened in.
    std::vector<std::pair<eGAME_STATE, std::uint64_t>> changes;
};
