#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/actors/FActorLinks.h"
#include "game/actors/FCharacterLinks.h"
#include "game/actors/FCombatLinks.h"
#include "game/frame/UProjectMng.h"
#include "game/stage/FRemoteSpawns.h"
#include "game/stage/FStageLinks.h"
#include "game/stage/UScene_Ingame.h"
#include "tests/game/stage/StageTestKit.h"

// The links, the time-scale factors and the held-back monsters belong to one engine: a second engine
// in the same process starts clean, and whatever it does never reaches the first.
TEST_F(StageTest, TwoEnginesInOneProcessShareNoState) {
    LoadStage();
    StepFrames(5);
    ASSERT_NE(FActorLinks::Get().Stage, nullptr);
    ASSERT_NE(FCombatLinks::Get().Stage, nullptr);
    UProjectMng::TimeScales().TimeScale_UI = 0;  // a pausing popup in the first engine
    UProjectMng::CalcTimeScale();
    UScene_Ingame::WaitLoadModelList().emplace_back(nullptr);
    IActorStage* firstStage = FActorLinks::Get().Stage;
    {
        qv::Engine second;
        EXPECT_EQ(FActorLinks::Get().Stage, nullptr);
        EXPECT_EQ(FCharacterLinks::Get().Stage, nullptr);
        EXPECT_EQ(FCharacterLinks::Get().Hud, nullptr);
        EXPECT_EQ(FCombatLinks::Get().Stage, nullptr);
        EXPECT_EQ(FStageLinks::Get().Screens, nullptr);
        EXPECT_EQ(UProjectMng::TimeScales().TimeScale_UI, 1.0f);
        EXPECT_TRUE(UScene_Ingame::WaitLoadModelList().empty());
        // The emitters need no owner object, so every engine has them from the start.
        EXPECT_EQ(FCombatLinks::Get().Generators, &FRemoteSpawns::Instance());

        UProjectMng::TimeScales().TimeScale_Event = 0.25f;
        FCharacterLinks::Get().Hud = nullptr;
        FActorLinks::Get().Stage = firstStage;  // the second engine's own slot, not the first's
    }
    EXPECT_EQ(FActorLinks::Get().Stage, firstStage);
    EXPECT_EQ(FCharacterLinks::Get().Hud, &screens);
    EXPECT_EQ(UProjectMng::TimeScales().TimeScale_UI, 0.0f);
    EXPECT_EQ(UProjectMng::TimeScales().TimeScale_Event, 1.0f);
    EXPECT_EQ(UScene_Ingame::WaitLoadModelList().size(), 1u);
    UScene_Ingame::WaitLoadModelList().clear();
    EXPECT_EQ(qv::Time::timeScale(), 0.0f);
}
