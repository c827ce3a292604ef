#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/MeshRenderer.h"
#include "game/actors/FActorLinks.h"
#include "game/actors/FCharacterLinks.h"
#include "game/actors/FCombatLinks.h"
#include "game/frame/Constant.h"
#include "game/account/UAccountData.h"
#include "game/account/UGlobalData.h"
#include "game/stage/FPlanetLook.h"
#include "game/stage/UScene_Ingame.h"
#include "tests/support/GlTest.h"

namespace qv::test {
namespace {

class StageScreenshotTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        if (IsSkipped()) return;
        folder = std::filesystem::temp_directory_path() / ("qv_stage_shot_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        Constant::SetDataFolder(folder);
    }
    void TearDown() override {
        FActorLinks::Get() = {};
        FCharacterLinks::Get() = {};
        FCombatLinks::Get() = {};
        Constant::SetDataFolder({});
        if (!folder.empty()) std::filesystem::remove_all(folder);
    }
    // The share of pixels in a band of rows whose colour is closest to `tint`'s dominant channel.
    static float GroundShare(const PixelImage& frame, int y0, int y1, bool greenish) {
        int hits = 0, total = 0;
        for (int y = y0; y < y1; y += 4)
            for (int x = 0; x < frame.width; x += 4) {
                const Vec4 p = frame.At(x, y);
                const bool match = greenish ? (p.g > p.r && p.g > p.b) : (p.b > p.g && p.r > p.g);
                hits += match ? 1 : 0;
                ++total;
            }
        return static_cast<float>(hits) / static_cast<float>(total);
    }
    std::filesystem::path folder;
};

TEST_F(StageScreenshotTest, NormalAndBossRegionsReadFromTheTopDownCamera) {
    ASSERT_TRUE(engine.scenes().LoadScene("Map01"));
    UScene_Ingame* stage = UScene_Ingame::Inst();
    ASSERT_TRUE(stage);
    stage->NormalRegion_ReadyTime = 0.5f;
    stage->NormalRegion_StageTime = 1;
    stage->LastStageLevel = 2;
    StepFrames(60, 1.0 / 60);  // the ready countdown and the first wave
    const PixelImage normal = Frame();
    Keep(normal, "map01_normal.png");
    // The green field fills the view around the player.
    EXPECT_GT(GroundShare(normal, 200, 600, true), 0.6f);

    StepFrames(150, 1.0 / 60);  // both levels, the switch and the boss's arrival
    ASSERT_EQ(stage->GetGameState(), eGAME_STATE::Playing_BossRegion);
    const PixelImage boss = Frame();
    Keep(boss, "map01_boss.png");
    // The boss arena's violet floor replaces the field.
    EXPECT_GT(GroundShare(boss, 200, 600, false), 0.5f);
}

// Every planet dresses the stage in its own look: the ground's colour tells them apart, and props stand on and
// around the field. Drawn at the highest frame quality (shadow maps and glow).
TEST_F(StageScreenshotTest, EachPlanetHasItsOwnGroundAndProps) {
    const std::size_t planets = FPlanetLook::All().size();
    ASSERT_GE(planets, 5u);
    std::vector<Vec3> grounds;
    for (std::size_t planet = 1; planet <= planets; ++planet) {
        ASSERT_TRUE(engine.scenes().LoadScene("Map01"));
        FAccountData& account = UAccountData::Inst()->GetAccountData();
        account.MaxPlanetLevel = account.CurPlanetLevel = static_cast<int>(planet);
        UScene_Ingame::Inst()->NormalRegion_ReadyTime = 100;  // no waves: the ground alone
        RenderSystem::Get().quality = UGlobalData::RenderQualityFor(2);
        StepFrames(3, 1.0 / 60);
        const PixelImage frame = Frame();
        Keep(frame, "planet_" + std::to_string(planet) + ".png");
        Vec3 mean{0, 0, 0};
        int n = 0;
        for (int y = 200; y < 600; y += 8)
            for (int x = 0; x < frame.width; x += 8, ++n) mean += Vec3(frame.At(x, y));
        grounds.push_back(mean / static_cast<float>(n));
        const auto& meshes = RenderSystem::Get().meshes.items();
        const auto props = std::count_if(meshes.begin(), meshes.end(),
                                         [](const MeshRenderer* m) { return m->gameObject().name() == "Prop"; });
        EXPECT_GT(props, 100) << "planet " << planet;
    }
    for (std::size_t a = 0; a < grounds.size(); ++a)
        for (std::size_t b = a + 1; b < grounds.size(); ++b)
            EXPECT_GT(glm::length(grounds[a] - grounds[b]), 0.06f)
                << "planets " << a + 1 << " and " << b + 1 << " look alike";
}

}  // namespace
}  // namespace qv::test
