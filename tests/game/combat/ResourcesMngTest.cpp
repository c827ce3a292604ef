/*
 * Tests asset lookup and its cache, the effect queue, the splitting of experience into orbs, the
 * life and placement of effects, and the paths of UI prefabs. Most cases run on the CombatTest
 * fixture: they spawn actors or call the resource manager, step some frames, then count objects or
 * read what the hooks recorded. The cache test swaps the global asset root for a temporary folder
 * while it runs. The path test at the end needs no fixture.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "game/actors/FActorLinks.h"
#include "game/actors/UEffect.h"
#include "game/frame/FUIPrefabPath.h"
#include "tests/game/combat/CombatTestKit.h"

namespace {

constexpr const char* kHitEffect = "InGame/Effect/Prefab/Eff_Hit";

// Spawns through the actors' effect link, as an actor's own effects do.
UEffect* SpawnEffect(UObject& actor, std::string_view path) {
    // Null comes back both when the link spawns nothing and when the spawned object carries no
    // UEffect, so the result has to be tested before use.
    qv::GameObject* object = FActorLinks::Get().Effects->SpawnEffect(actor, path);
    return object ? object->GetComponent<UEffect>() : nullptr;
}

// A throwaway assets folder for the cache tests, restored afterwards.
class ScratchAssets {
public:
    // The old root is read before the body changes it. The process id in the folder name keeps
    // test processes that run side by side apart.
    ScratchAssets() : _Saved(qv::Resources::Root()) {
        _Root = std::filesystem::temp_directory_path() / ("qv_resources_" + std::to_string(::getpid()));
        std::filesystem::create_directories(_Root);
        qv::Resources::SetRoot(_Root);
    }
    ~ScratchAssets() {
        // The root goes back first, so that it never names a folder that is already deleted.
        qv::Resources::SetRoot(_Saved);
        std::filesystem::remove_all(_Root);
    }
    // The path is an asset path without its extension: "Test/Box" is written to Test/Box.json
    // under the scratch root. The temporary stream closes at the end of its statement, so the file
    // is complete on return.
    void Write(const std::string& path, const std::string& json) {
        const std::filesystem::path file = _Root / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << json;
    }

private:
    std::filesystem::path _Saved;
    std::filesystem::path _Root;
};

using ResourcesMngTest = CombatTest;

TEST_F(ResourcesMngTest, TemplatePathIsLoadedOnceAndAMissingPathIsRetried) {
    ASSERT_TRUE(resources);
    ScratchAssets scratch;
    scratch.Write("Test/Box", R"({"name": "Box"})");

    const auto first = resources->GetPrefab("Test/Box");
    ASSERT_TRUE(first);
    qv::Resources::ClearCache();  // a second load would now parse the file again
    // Getting the same prefab after the engine's cache was emptied shows that the manager answers
    // from a store of its own.
    EXPECT_EQ(resources->GetPrefab("Test/Box"), first);

    qv::LogCapture capture;
    // Both lookups fail before the file exists. The same two calls succeed after the write, so a
    // failure must not be remembered.
    EXPECT_FALSE(resources->GetPrefab("Test/Later"));
    EXPECT_FALSE(resources->LoadObject("Test/Later"));
    EXPECT_TRUE(capture.Contains("Assert : 경로 잘못 : Test/Later"));
    scratch.Write("Test/Later", R"({"name": "Later"})");
    ASSERT_TRUE(resources->GetPrefab("Test/Later"));
    qv::GameObject* later = resources->LoadObject("Test/Later");
    ASSERT_TRUE(later);
    EXPECT_EQ(later->name(), "Later");
}

TEST_F(ResourcesMngTest, EffectQueueServesOneEntryPerFrameAndDropsADeadActor) {
    UTest_Monster* monster = SpawnMonster({0, 0, 0});
    // Three entries for one actor: the first step serves one, and the other two must vanish
    // unserved once the actor is dead, which leaves the object count at 1.
    for (int i = 0; i < 3; ++i) resources->InsertEffectQueue(monster, kHitEffect);
    Step();
    EXPECT_EQ(CountObjects("Eff_Hit"), 1);
    monster->OnDie(eCAUSE_DIE::HP_Empty);
    StepFrames(2);
    EXPECT_TRUE(resources->EffectQueue.empty());
    EXPECT_EQ(CountObjects("Eff_Hit"), 1);

    UTest_Monster* other = SpawnMonster({2, 0, 0});
    for (int i = 0; i < 2; ++i) resources->InsertEffectQueue(other, kHitEffect);
    Step();
    EXPECT_EQ(resources->EffectQueue.size(), 1u);
    Step();
    EXPECT_TRUE(resources->EffectQueue.empty());
}

TEST_F(ResourcesMngTest, ExperienceIsScatteredAsLargeMediumAndSmallOrbs) {
    resources->Prefab_OrbExp = kHitEffect;  // the pickup's own template arrives with the pickups
    struct Case {
        int exp;
        std::vector<int> worths;
    };
    // The largest orbs come first, and the order counts in the comparison: 23 is 8 + 8 + 4 + 1 + 1
    // + 1, and 0 makes no orb.
    const Case cases[] = {{0, {}}, {8, {8}}, {23, {8, 8, 4, 1, 1, 1}}, {5, {4, 1}}};
    for (const Case& c : cases) {
        // The hook keeps adding to its list, so it is emptied to leave only this case's orbs.
        hooks.orbs.clear();
        resources->CreateOrb_Exp({1, 0, 2}, {0, 0, 1}, c.exp);
        std::vector<int> worths;
        for (const auto& orb : hooks.orbs) {
            worths.push_back(orb.exp);
            const float scale = orb.exp == 8 ? 1.5f : orb.exp == 4 ? 1.0f : 0.5f;
            EXPECT_FLOAT_EQ(orb.scale, scale) << c.exp;
            // Turned at most 20 degrees to each side and lifted at most 20 degrees.
            EXPECT_NEAR(glm::length(orb.dir), 1.0f, 1e-4f);
            // The two turns combine: cos 20 * cos 20 is about 0.883, which is 28 degrees away from
            // the z axis. Hence a bound of 28.3 and not 20.
            EXPECT_GE(orb.dir.z, std::cos(glm::radians(28.3f)));
        }
        EXPECT_EQ(worths, c.worths) << c.exp;
    }
}

TEST_F(ResourcesMngTest, EffectRemovesItselfWhenItsParticlesEnd) {
    // Every particle system on an inactive child: gone in the first frame.
    qv::GameObject* idle = InstantiateJson(R"({"name": "Idle", "components": [{"type": "UEffect"}],
        "children": [{"name": "Off", "active": false, "components": [{"type": "ParticleSystem"}]}]})");
    // A half-second burst that is stopped early: gone once its last particle has lived its life.
    qv::GameObject* burst = InstantiateJson(R"({"name": "Burst", "components": [{"type": "UEffect"}],
        "children": [{"name": "PS", "components": [{"type": "ParticleSystem", "looping": true,
                      "startLifetime": 0.3, "emissionRate": 50}]}]})");
    // These references turn false when their object is destroyed; the raw pointers would dangle,
    // so they are used only while the object is known to live.
    qv::Ref<qv::GameObject> idleRef(idle), burstRef(burst);
    Step();
    EXPECT_FALSE(idleRef);
    StepFrames(10);
    ASSERT_TRUE(burstRef);
    auto* effect = burst->GetComponent<UEffect>();
    EXPECT_TRUE(effect->IsAlivePS());
    effect->SetStopPS();
    // No new particles come after the stop, and those already out live at most 0.3 s. Five frames
    // must end within that time and twenty beyond it, so another frame length needs other counts.
    StepFrames(5);
    EXPECT_TRUE(burstRef);  // the particles out there live on
    StepFrames(15);
    EXPECT_FALSE(burstRef);
}

TEST_F(ResourcesMngTest, SpawnedEffectIsPlacedAtTheActor) {
    UTest_Player* player = SpawnPlayer({3, 0, 1});
    player->EffectScale = 2;
    // The shared hit effect: at the centre, parented to the stage's effect root, scaled with the character.
    UEffect* hit = SpawnEffect(*player, kHitEffect);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(glm::distance(hit->transform().position(), player->GetLocation(eLOCATION::Center)), 0, 1e-4f);
    EXPECT_FALSE(hit->transform().IsChildOf(player->transform()));
    EXPECT_FLOAT_EQ(hit->transform().localScale().x, 2);
    // The link to the actor is kept apart from the transform's parent, which is not the player
    // here.
    EXPECT_EQ(hit->Parent.get(), player);
    // The level-up text follows the character from its top.
    UEffect* text = SpawnEffect(*player, "InGame/Effect/Prefab/Eff_LevelUpText");
    ASSERT_TRUE(text);
    EXPECT_TRUE(text->transform().IsChildOf(player->transform()));
    EXPECT_NEAR(text->transform().position().y, player->GetLocation(eLOCATION::Top).y, 1e-4f);
    // An effect that names a socket starts there.
    hit->AttachSocket = "Muzzle";
    // The call places an existing effect anew and reads the socket name while doing so, so the
    // name is set first.
    hit->Init_ByCharacter(player);
    EXPECT_NEAR(glm::distance(hit->transform().position(), player->GetSocket("Muzzle")->position()), 0, 1e-4f);

    qv::LogCapture capture;
    EXPECT_FALSE(SpawnEffect(*player, "InGame/RemoteActor/Prefab/RA_Nova_Bolt"));
    EXPECT_TRUE(capture.Contains("InGame/RemoteActor/Prefab/RA_Nova_Bolt 에 UEffect 가 존재하지 않습니다."));
}

TEST(FUIPrefabPathTest, FolderNamesThePrefix) {
    const std::pair<eUI_PREFAB_FORDER, const char*> cases[] = {
        {eUI_PREFAB_FORDER::Ingame, "InGame/UI/Prefab/UIG_Pause"},
        {eUI_PREFAB_FORDER::Lobby, "Lobby/UI/Prefab/UIG_Pause"},
        {eUI_PREFAB_FORDER::Common, "Common/UI/Prefab/UIG_Pause"},
        {eUI_PREFAB_FORDER::Title, "Title/UI/Prefab/UIG_Pause"},
    };
    for (const auto& [folder, path] : cases) EXPECT_EQ((FUIPrefabPath{folder, "UIG_Pause"}.GetPath()), path);
    qv::LogCapture capture;
    // This value has no prefix, so the bare name comes back with an assert in the log. The capture
    // opens after the loop, so the message can only stem from this call.
    EXPECT_EQ((FUIPrefabPath{eUI_PREFAB_FORDER::Select_Folder, "UIG_Pause"}.GetPath()), "UIG_Pause");
    EXPECT_TRUE(capture.Contains("Assert !!"));
}

}  // namespace
