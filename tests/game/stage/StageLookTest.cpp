#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iterator>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "game/account/UGlobalData.h"
#include "game/actors/FCharacterLinks.h"
#include "game/actors/UMonster.h"
#include "game/actors/UMonsterData.h"
#include "game/actors/UPlayer.h"
#include "game/frame/PhysicsLayer.h"
#include "game/frame/UProjectMng.h"
#include "game/screens/UIGP_AbilitySelect.h"
#include "game/screens/UIG_Main.h"
#include "game/stage/UScene_Ingame.h"
#include "game/tables/UTableManager.h"
#include "game/ui/UI_Manager.h"
#include "tests/game/screens/HudTestKit.h"
#include "tests/game/screens/StageWindowTest.h"

namespace qv::test {
namespace {

// The stage on a real window, for what a player sees.
class StageLookTest : public StageWindowTest {
protected:
    StageLookTest() : StageWindowTest(11) {}

    UMonsterData* Place(int monsterID, const Vec3& position) {
        GameObject* object = Resources::Instantiate("InGame/Monster/MonsterData");
        if (!object) return nullptr;
        object->transform().SetPosition(position);
        auto* data = object->GetComponent<UMonsterData>();
        const auto& table = UTableManager::Inst()->Monster;
        int level = 1;
        while (!table.IsData(monsterID, level) && level < 20) ++level;
        data->Create(*table.Get(monsterID, level));
        return data;
    }
    // What a picture has that another lacks inside a rectangle (top-left origin, clipped): the pixels
    // whose colour moved by more than 0.3 over the three channels, and their mean colour.
    struct Difference {
        int pixels = 0;
        Vec3 color{0, 0, 0};
    };
    static Difference Compare(const PixelImage& with, const PixelImage& without, int x0, int y0, int x1, int y1) {
        Difference d;
        for (int y = std::max(0, y0); y < std::min(with.height, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(with.width, x1); ++x) {
                const Vec4 p = with.At(x, y), q = without.At(x, y);
                if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) <= 0.3f) continue;
                d.color += Vec3(p.r, p.g, p.b);
                ++d.pixels;
            }
        if (d.pixels) d.color /= static_cast<float>(d.pixels);
        return d;
    }
    // The frame as drawn now, with the game paused so nothing moves or shakes between two pictures.
    PixelImage Still() {
        Step(0);
        return Frame();
    }
    // What the object paints of the still picture `reference` near its screen position (`halfBox`
    // pixels around it): the picture is drawn again without it and compared.
    Difference Painted(GameObject& object, const PixelImage& reference, int halfBox) {
        const Vec3 screen = Camera::main()->WorldToScreenPoint(object.transform().position());
        const int cx = static_cast<int>(screen.x), cy = reference.height - static_cast<int>(screen.y);
        object.SetActive(false);
        const PixelImage without = Still();
        object.SetActive(true);
        return Compare(reference, without, cx - halfBox, cy - halfBox, cx + halfBox, cy + halfBox);
    }
};

// A stage in full swing on a real window: the player among monsters of several kinds, shots of both
// sides in the air and the HUD on top. Each is proven on screen by drawing the frame again without it.
TEST_F(StageLookTest, StageInProgressShowsPlayerMonstersShotsAndHud) {
    engine.options().language = "en";
    MakeUiFrame();
    UProjectMng::Inst()->_EnableDamageNum = true;  // as the title sets it
    ASSERT_TRUE(engine.scenes().LoadScene("Map01"));
    InstallStageHud();
    if (UGlobalData* global = UGlobalData::Inst()) {
        global->GetGlobalData().EnableTutorial_Start = 0;
        // The ring placed below is the whole fight: the shipped waves stay asleep beyond 4 m.
        global->LoadModel_SqrDist = 4 * 4;
        global->UnloadModel_SqrDist = 6 * 6;
    }
    UScene_Ingame* stage = UScene_Ingame::Inst();
    stage->NormalRegion_ReadyTime = 0.2f;
    StepFrames(40, 1.0 / 60);
    auto* offer = UI_Manager::Inst()->GetPopup<UIGP_AbilitySelect>();
    ASSERT_NE(offer, nullptr);
    offer->OnSelectAbility(0);
    StepFrames(2, 1.0 / 60);
    UPlayer* player = stage->Player.get();
    ASSERT_NE(player, nullptr);

    // A ring of melee and ranged monsters around the player, close enough to load and fight.
    const Vec3 at = player->transform().position();
    const int kinds[] = {100101, 100102, 100107, 100103, 100104, 100106};
    for (int i = 0; i < 6; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / 6.0f;
        ASSERT_NE(Place(kinds[i], at + Vec3(3.2f * std::cos(a), 0, 3.2f * std::sin(a))), nullptr);
    }
    // Fight until shots of both sides fly at once.
    GameObject* shots = stage->Tr_RemoteActor.get();
    ASSERT_NE(shots, nullptr);
    const auto inFlight = [&](int layer) {
        std::vector<GameObject*> found;
        for (Transform* child : shots->transform().children())
            if (child->gameObject().activeInHierarchy() && child->gameObject().layer() == layer)
                found.push_back(&child->gameObject());
        return found;
    };
    StepFrames(60, 1.0 / 60);
    for (int frame = 0;
         frame < 600 && (inFlight(PhysicsLayer::AllyRemote).empty() || inFlight(PhysicsLayer::EnemyRemote).empty());
         ++frame)
        Step(1.0 / 60);
    ASSERT_FALSE(inFlight(PhysicsLayer::AllyRemote).empty()) << "the player shoots";
    ASSERT_FALSE(inFlight(PhysicsLayer::EnemyRemote).empty()) << "a monster shoots";

    UProjectMng::TimeScales().TimeScale_UI = 0;
    UProjectMng::CalcTimeScale();
    const PixelImage shot = Still();
    Keep(shot, "stage_in_progress.png");
    ASSERT_EQ(shot.width, 1280);
    ASSERT_EQ(shot.height, 720);

    EXPECT_GT(Painted(player->gameObject(), shot, 80).pixels, 1200) << "the player stands out in the middle";
    int monstersSeen = 0;
    for (const auto& monster : stage->MonsterList)
        if (monster && Painted(monster->gameObject(), shot, 90).pixels > 600) ++monstersSeen;
    EXPECT_GE(monstersSeen, 4) << "most of the monsters around the player are drawn";

    // Shots: every side's shots show, and a player's shot never looks like a monster's.
    Vec3 ally{0, 0, 0}, enemy{0, 0, 0};
    int allyPixels = 0, enemyPixels = 0;
    for (GameObject* bolt : inFlight(PhysicsLayer::AllyRemote)) {
        const Difference d = Painted(*bolt, shot, 24);
        allyPixels += d.pixels;
        ally += d.color * static_cast<float>(d.pixels);
    }
    for (GameObject* bolt : inFlight(PhysicsLayer::EnemyRemote)) {
        const Difference d = Painted(*bolt, shot, 30);
        enemyPixels += d.pixels;
        enemy += d.color * static_cast<float>(d.pixels);
    }
    EXPECT_GT(allyPixels, 30) << "player shots are visible";
    EXPECT_GT(enemyPixels, 60) << "monster shots are visible";
    if (allyPixels > 0 && enemyPixels > 0) {
        ally /= static_cast<float>(allyPixels);
        enemy /= static_cast<float>(enemyPixels);
        EXPECT_GT(glm::length(ally - enemy), 0.35f) << "player shots and monster shots differ in colour";
        EXPECT_TRUE(enemy.r > enemy.g && enemy.r > enemy.b) << "monster shots glow red";
        EXPECT_GT(ally.b, ally.r) << "the first character's bolts are cool";
    }

    // The HUD: HP top left, the timer and the pause button top right, the skill button
    // bottom right; each vanishes with the HUD.
    GameObject* hud = &UIG_Main::Inst()->gameObject();
    hud->SetActive(false);
    const PixelImage bare = Still();
    hud->SetActive(true);
    EXPECT_GT(Compare(shot, bare, 20, 60, 460, 100).pixels, 4000) << "HP bar";
    EXPECT_GT(Compare(shot, bare, 1000, 16, 1160, 72).pixels, 300) << "timer";
    EXPECT_GT(Compare(shot, bare, 1180, 20, 1260, 100).pixels, 2000) << "pause button";
    EXPECT_GT(Compare(shot, bare, 1050, 490, 1210, 650).pixels, 8000) << "skill button";
}

// Every monster kind side by side, held still: each is drawn, and a boss alone fills several times
// the screen of a common monster.
TEST_F(StageLookTest, EveryMonsterKindIsDrawnAndBossesTower) {
    ASSERT_TRUE(engine.scenes().LoadScene("Map01"));
    FCharacterLinks::Get().Hud = nullptr;  // no boss announcement over the picture
    UScene_Ingame* stage = UScene_Ingame::Inst();
    stage->NormalRegion_ReadyTime = 100;  // no waves
    UGlobalData::Inst()->LoadModel_SqrDist = 1000;
    UGlobalData::Inst()->UnloadModel_SqrDist = 2000;
    StepFrames(2, 1.0 / 60);
    UPlayer* player = stage->Player.get();
    ASSERT_NE(player, nullptr);
    const Vec3 at = player->transform().position();
    struct Kind {
        int id;
        float x, z;
    };
    const Kind common[] = {{100101, -6, 2.5f},   {100102, -3.5f, 2.5f}, {100103, -1.2f, 2.5f}, {100104, 1.2f, 2.5f},
                           {100105, 3.5f, 2.5f}, {100106, 6, 2.5f},     {100107, -6, 0},       {100108, -3.5f, 0},
                           {100201, 3.5f, 0},    {100202, 6, 0},        {100203, -6, -2.5f},   {100301, -3, -2.8f},
                           {100302, 3, -2.8f},   {190101, 0.8f, -2.2f}, {190102, 6, -2.5f}};
    std::vector<UMonsterData*> placed;
    for (const Kind& k : common) placed.push_back(Place(k.id, at + Vec3(k.x, 0, k.z)));
    const auto holdStill = [&](int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            Step(1.0 / 60);
            for (UMonsterData* data : placed)
                if (data && data->GetMonster()) data->GetMonster()->SetTimeScale(0.001f);
        }
    };
    holdStill(150);
    UProjectMng::TimeScales().TimeScale_UI = 0;
    UProjectMng::CalcTimeScale();
    const PixelImage lineUp = Still();
    Keep(lineUp, "monster_lineup.png");
    float commonArea = 0;
    for (UMonsterData* data : placed) {
        ASSERT_TRUE(data && data->GetMonster()) << "every kind loads its model";
        const int painted = Painted(data->GetMonster()->gameObject(), lineUp, 110).pixels;
        EXPECT_GT(painted, 900) << data->GetMonster()->gameObject().name() << " is drawn";
        commonArea += static_cast<float>(painted) / static_cast<float>(std::size(common));
    }
    for (UMonsterData* data : placed) data->GetMonster()->gameObject().SetActive(false);

    // Each final boss alone in front of the player.
    int boss = 0;
    for (const int id : {110101, 110102}) {
        UProjectMng::TimeScales().TimeScale_UI = 1;
        UProjectMng::CalcTimeScale();
        UMonsterData* data = Place(id, at + Vec3(0, 0, 4));
        placed = {data};
        holdStill(30);
        ASSERT_TRUE(data && data->GetMonster());
        UProjectMng::TimeScales().TimeScale_UI = 0;
        UProjectMng::CalcTimeScale();
        const PixelImage picture = Still();
        Keep(picture, "boss_" + std::to_string(boss++) + ".png");
        EXPECT_GT(static_cast<float>(Painted(data->GetMonster()->gameObject(), picture, 360).pixels), 4 * commonArea)
            << data->GetMonster()->gameObject().name() << " towers over a common monster";
        data->GetMonster()->gameObject().SetActive(false);
    }
}

}  // namespace
}  // namespace qv::test
