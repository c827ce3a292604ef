/*
 * Builds the stage that character tests run in and makes actors from the real templates. The
 * constructor points the shared link objects at the fixture's recorders, loads the scene, then
 * finds the monster root, joystick and camera arm in it; the destructor clears the links again.
 * SpawnPlayer, SpawnPlaceholder and SpawnMonster depend on that setup, and the last two also take
 * their data from the monster table.
 */
#include "tests/game/actors/CharacterTestKit.h"

#include "engine/assets/Resources.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Random.h"
#include "game/actors/UCalcHitMng.h"
#include "game/actors/UCameraArm.h"
#include "game/stage/URemoteActor.h"
#include "game/frame/UProjectMng.h"
#include "game/tables/UTableManager.h"
#include "tests/support/StageScene.h"

QV_COMPONENT(UTest_AbilityMng) {}

CharacterTest::CharacterTest() {
    // A fixed seed makes the engine's random draws start from the same point for each test.
    qv::Random::Seed(20261223);
    // The links are filled before the scene loads, so components that wake with it already find
    // the recorders.
    FActorLinks::Get().Stage = &stage;
    FCharacterLinks::Get().Stage = &stage;
    FCharacterLinks::Get().Run = &run;
    FCharacterLinks::Get().Hud = &hud;
    FCharacterLinks::Get().Achievements = &achievements;
    FCombatLinks::Get().Orbs = &effects;
    FCombatLinks::Get().Items = &effects;
    FCombatLinks::Get().Generators = &effects;
    FCombatLinks::Get().Abilities = &effects;
    LoadSceneJson("Map01", qv::test::StageSceneJson({.cameraRig = true, .monsterRoot = true, .joystick = true}));
    // The resource manager's own spawning is replaced by a recorder once it has registered.
    resources = UResourcesMng::Inst();
    resources->UseOrbExp = false;  // experience goes straight into the run unless a test wants pickups
    FActorLinks::Get().Effects = &effects;
    for (qv::GameObject* root : engine.scenes().RootObjects(engine.scenes().activeScene())) {
        if (root->name() == "Monsters") stage.monsterRoot = root;
        if (auto* stick = root->GetComponent<qv::VirtualJoystick>()) joystick = stick;
        // The camera arm may sit below its root, so children are searched as well, inactive ones
        // included.
        if (auto* arm = root->GetComponentInChildren<UCameraArm>(true)) stage.cameraArm = arm;
    }
    hud.joystick = joystick;
}

// The recorders are members and are destroyed before the EngineTest base, so the links must be
// cleared here or the base's teardown could reach dead objects.
CharacterTest::~CharacterTest() {
    FActorLinks::Get() = {};
    FCharacterLinks::Get() = {};
    FCombatLinks::Get() = {};
}

// Returns null if the template cannot be instantiated. The latest player spawned is the one the
// stage reports.
UPlayer* CharacterTest::SpawnPlayer(const std::string& prefab, const qv::Vec3& position) {
    // Made under a switched-off holder, so the ability manager is in place when the player wakes.
    qv::GameObject* holder = qv::GameObject::Create("Holder");
    holder->SetActive(false);
    qv::GameObject* object = qv::Resources::Instantiate("InGame/Player/Prefab/" + prefab, &holder->transform());
    if (!object) return nullptr;
    auto* standIn = qv::GameObject::Create("TestAbilityMng", &object->transform())->AddComponent<UTest_AbilityMng>();
    // The stand-in takes the place of the template's own manager, which stays asleep.
    object->GetComponent<UPlayer>()->AbilityMng = qv::Ref<qv::Component>(standIn);
    if (qv::Transform* real = object->transform().Find("AbilityMng")) real->gameObject().SetActive(false);
    // Leaving the inactive holder is what lets the player wake, so the manager must be swapped
    // before this line. It also has to precede destroying the holder, which would take its
    // children with it.
    object->transform().SetParent(nullptr, false);
    qv::GameObject::Destroy(holder);
    object->transform().SetPosition(position);
    auto* player = object->GetComponent<UPlayer>();
    stage.player = player;
    return player;
}

UTest_AbilityMng* CharacterTest::AbilitiesOf(UPlayer& player) {
    return dynamic_cast<UTest_AbilityMng*>(player.GetAbilityMng());
}

// The lookup result is dereferenced unchecked: the ID and stage level must exist in the table.
const FTable_Monster::INFO& CharacterTest::Row(int monsterID, int stageLevel) const {
    return *UTableManager::Inst()->Monster.Get(monsterID, stageLevel);
}

UMonsterData* CharacterTest::SpawnPlaceholder(int monsterID, int stageLevel, const qv::Vec3& position) {
    qv::GameObject* object = qv::Resources::Instantiate("InGame/Monster/MonsterData");
    object->transform().SetPosition(position);
    auto* data = object->GetComponent<UMonsterData>();
    data->Create(Row(monsterID, stageLevel));
    return data;
}

// Goes straight to the model, without a placeholder or the load queue. Create runs before the
// stage insert, because the insert picks its list by the monster's type.
UMonster* CharacterTest::SpawnMonster(int monsterID, int stageLevel, const qv::Vec3& position) {
    const FTable_Monster::INFO& row = Row(monsterID, stageLevel);
    qv::GameObject* object =
        qv::Resources::Instantiate("InGame/Monster/Prefab/" + row.Prefab, &stage.monsterRoot->transform());
    object->transform().SetPosition(position);
    auto* monster = object->GetComponent<UMonster>();
    monster->Create(row);
    stage.InsertUMonster(*monster);
    return monster;
}

void FRecordingCharacterEffects::OnCreatedRemoteActor(URemoteActor& remote) {
    // Keeps the ID alone, so the record stays usable after the remote actor is gone.
    remoteActors.push_back(remote.TableInfo.ID);
}

// The key stays down until a second call with false.
void CharacterTest::HoldKey(qv::Key key, bool down) { engine.input().QueueKey(key, down); }
