/*
 * Stands in the stage for a monster and decides when its model is present. Create registers the
 * placeholder and loads bosses at once; for other types it starts a routine that checks the
 * distance to the player. That check moves the placeholder between unloaded, waiting, queued and
 * loaded, except that LoadModel takes the step from queued to loaded. A model out of range is
 * switched off and later reused, and OnDie takes model and placeholder out of the stage together.
 */
#include "game/actors/UMonsterData.h"

#include "engine/assets/Resources.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/account/UGlobalData.h"
#include "game/actors/FActorLinks.h"
#include "game/actors/FCharacterLinks.h"
#include "game/actors/UMonster.h"
#include "game/frame/UResourcesMng.h"
#include "game/frame/assert_cs.h"
#include "game/tables/UTableManager.h"

QV_COMPONENT(UMonsterData) {}

namespace {
constexpr double kDistanceCheckSeconds = 0.2;
constexpr const char* kMonsterPrefabRoot = "InGame/Monster/Prefab/";

// The squared distances of the device settings; their construction values without them.
float LoadModelSqrDist() {
    const UGlobalData* global = UGlobalData::Inst();
    // Squared, so no root is needed: 16 stands for a distance of 4 and the 36 below for 6. The gap
    // keeps a monster at a distance of 5 from loading and unloading in turns.
    return global ? global->LoadModel_SqrDist : 16.0f;
}
float UnloadModelSqrDist() {
    const UGlobalData* global = UGlobalData::Inst();
    return global ? global->UnloadModel_SqrDist : 36.0f;
}
}  // namespace

std::string EnumName(UMonsterData::eSPAWN_STATE v) {
    switch (v) {
        case UMonsterData::eSPAWN_STATE::LoadedModel: return "LoadedModel";
        case UMonsterData::eSPAWN_STATE::LoadModelQueue: return "LoadModelQueue";
        case UMonsterData::eSPAWN_STATE::WaitLoadModel: return "WaitLoadModel";
        case UMonsterData::eSPAWN_STATE::UnloadModel: return "UnloadModel";
        case UMonsterData::eSPAWN_STATE::Boss: return "Boss";
    }
    return std::to_string(static_cast<int>(v));
}

bool UMonsterData::IsItemBox() const { return TableInfo && TableInfo->MonsterType == eMONSTER_TYPE::ItemBox; }

void UMonsterData::Create(const FTable_Monster::INFO& row) {
    if (ICharacterStage* stage = FCharacterLinks::Get().Stage) stage->AddMonsterData(*this);
    assert_cs::set(!Monster);
    _SetTableInfo(row);
    const eMONSTER_TYPE type = row.MonsterType;
    // Item boxes and final bosses do not raise the total.
    if (type == eMONSTER_TYPE::Normal || type == eMONSTER_TYPE::Elite || type == eMONSTER_TYPE::MiniBoss)
        if (IRunProgress* run = FCharacterLinks::Get().Run) run->AddTotalMonsterCount();
    if (type == eMONSTER_TYPE::MiniBoss || type == eMONSTER_TYPE::FinalBoss) {
        // LoadModel asserts the queued state and ends by setting LoadedModel, so the state is set
        // before the call and replaced after it. No distance routine starts for a boss, which is
        // why its model is not unloaded when the player walks away.
        SpawnState = eSPAWN_STATE::LoadModelQueue;
        LoadModel();
        SpawnState = eSPAWN_STATE::Boss;
        return;
    }
    SpawnState = eSPAWN_STATE::UnloadModel;
    StartRoutine(CO_Update());
}

qv::Routine UMonsterData::CO_Update() {
    while (IsLive()) {
        _UpdateByDistance();
        co_await qv::WaitSeconds{kDistanceCheckSeconds};
    }
}

void UMonsterData::_JoinLoadQueue() {
    // Set before the stage is told, because LoadModel expects this state when the placeholder's
    // turn comes.
    SpawnState = eSPAWN_STATE::LoadModelQueue;
    if (ICharacterStage* stage = FCharacterLinks::Get().Stage) stage->InsertLoadModelQueue(*this);
}

void UMonsterData::_Unload() {
    SpawnState = eSPAWN_STATE::UnloadModel;
    // A model destroyed in the meantime leaves only the state to reset, and the next load builds a
    // new one.
    if (!Monster) return;
    if (ICharacterStage* stage = FCharacterLinks::Get().Stage)
        stage->RemoveUMonster(*Monster, eCAUSE_DIE::UnLoadedModel);
    // Switched off, the model keeps its hit points, buffs and row for the next load.
    Monster->gameObject().SetActive(false);
}

void UMonsterData::_UpdateByDistance() {
    UCharacter* player = FActorLinks::Get().Stage ? FActorLinks::Get().Stage->GetPlayer() : nullptr;
    ICharacterStage* stage = FCharacterLinks::Get().Stage;
    if (!player) return;
    if (SpawnState == eSPAWN_STATE::LoadedModel && Monster) {
        // The placeholder follows its monster.
        transform().SetPositionAndRotation(Monster->transform().position(), Monster->transform().rotation());
    }
    // Height counts too. An offset of (3,0,4) gives 25, which with the default limits of 16 and 36
    // changes nothing: a loaded model stays and an unloaded one is not requested.
    const qv::Vec3 offset = player->transform().position() - transform().position();
    const float sqrDist = glm::dot(offset, offset);
    switch (SpawnState) {
        case eSPAWN_STATE::LoadedModel:
            // A dying monster plays its death to the end: switched off, it would never pay its kill.
            if (sqrDist > UnloadModelSqrDist() && (!Monster || Monster->IsLive())) _Unload();
            break;
        // Distance no longer matters once queued; LoadModel moves the placeholder on.
        case eSPAWN_STATE::LoadModelQueue: break;
        case eSPAWN_STATE::WaitLoadModel:
            if (sqrDist > UnloadModelSqrDist()) {
                if (stage) stage->RemoveWaitLoadModelList(*this);
                SpawnState = eSPAWN_STATE::UnloadModel;
            } else if (stage && stage->IsEnableMonsterSpawn()) {
                stage->RemoveWaitLoadModelList(*this);
                _JoinLoadQueue();
            }
            break;
        case eSPAWN_STATE::UnloadModel:
            if (sqrDist < LoadModelSqrDist()) {
                // A newcomer may queue directly only while nobody is waiting, so it cannot
                // overtake the waiting list. Item boxes skip both conditions. Without a stage
                // mayLoad is true, so the branch that uses the stage pointer is reached only with
                // a stage.
                const bool mayLoad = !stage || (stage->IsEnableMonsterSpawn() && !stage->IsWaitLoadMonster());
                if (IsItemBox() || mayLoad) {
                    _JoinLoadQueue();
                } else {
                    SpawnState = eSPAWN_STATE::WaitLoadModel;
                    stage->InsertWaitLoadModelList(*this);
                }
            }
            break;
        default: assert_cs::def(EnumName(SpawnState)); break;
    }
}

// The first load builds the model and sets it up; a later one wakes the model that _Unload
// switched off, with its state intact.
void UMonsterData::LoadModel() {
    assert_cs::set(IsLive() && SpawnState == eSPAWN_STATE::LoadModelQueue);
    if (!TableInfo) return;
    ICharacterStage* stage = FCharacterLinks::Get().Stage;
    if (!Monster) {
        qv::Transform* root = stage ? stage->GetTr_Monster() : nullptr;
        const std::string path = kMonsterPrefabRoot + TableInfo->Prefab;
        UResourcesMng* resources = UResourcesMng::Inst();
        qv::GameObject* object = resources ? resources->LoadObject(path) : qv::Resources::Instantiate(path);
        if (object && root) object->transform().SetParent(root, false);
        UMonster* monster = object ? object->GetComponent<UMonster>() : nullptr;
        if (!monster) {
            assert_cs::set(false, path + " 에 UMonster 가 존재하지 않습니다.");
            if (object) qv::GameObject::Destroy(object);
            return;
        }
        Monster = qv::Ref<UMonster>(monster);
        monster->LinkData = qv::Ref<UMonsterData>(this);
        // The row comes before _InitAI, which reads it for the graph values. Both assert that they
        // run once per model, so they belong to this branch only.
        monster->_SetTableInfo(*TableInfo);
        monster->_InitAI();
        qv::NavMeshAgent* agent = monster->GetNavMeshAgent();
        // Off while the model is placed, so the agent does not interfere with the direct move and
        // starts from the new position.
        if (agent) agent->SetEnabled(false);
        object->transform().SetPositionAndRotation(transform().position(), transform().rotation());
        if (agent) agent->SetEnabled(true);
        // The spawn effect belongs to the first model of this placeholder and is not repeated when
        // a model comes back into range.
        if (bInitialSpawn) {
            if (UResourcesMng* resources = UResourcesMng::Inst()) monster->OnEffect(resources->Prefab_SpawnEffect);
            bInitialSpawn = false;
        }
    } else {
        Monster->gameObject().SetActive(true);
        Monster->SetAnimation(eANI::_Idle, false, false);
        // The phase that ran when the model was switched off starts again from its beginning.
        Monster->ResetAI();
    }
    // Needed on both paths, since _Unload took a reused monster out of the stage's list.
    if (stage) stage->InsertUMonster(*Monster);
    SpawnState = eSPAWN_STATE::LoadedModel;
}

void UMonsterData::OnStageLevelChanged(int stageLevel) {
    assert_cs::set(TableInfo.has_value());
    if (!TableInfo) return;
    switch (TableInfo->ChangedLevelAction) {
        case eCHANGED_LEVEL_ACTION::Die:
            if (Monster) {
                // A monster already dying is left to finish. An active one dies through its own
                // routine, while for a switched-off or absent model the placeholder dies directly.
                if (!Monster->IsLive()) break;
                if (Monster->gameObject().activeSelf()) Monster->OnDie(eCAUSE_DIE::ChangedLevel);
                else OnDie(eCAUSE_DIE::ChangedLevel);
            } else if (IsLive()) {
                OnDie(eCAUSE_DIE::ChangedLevel);
            }
            break;
        case eCHANGED_LEVEL_ACTION::LevelUp: {
            const UTableManager* tables = UTableManager::Inst();
            // Without a row for the new level the monster keeps its present one.
            if (!tables || !tables->Monster.IsData(TableInfo->ID, stageLevel)) break;
            // Replaced even while there is no model, so one built later starts with the new row.
            TableInfo = *tables->Monster.Get(TableInfo->ID, stageLevel);
            if (Monster && Monster->IsLive()) Monster->OnNextLevel(*TableInfo);
            break;
        }
        default: assert_cs::def(std::to_string(static_cast<int>(TableInfo->ChangedLevelAction))); break;
    }
}

// Reached at the end of the monster's death routine or directly from a level change. The distance
// check stops first, so it cannot ask for a load during the clean-up.
void UMonsterData::OnDie(eCAUSE_DIE cause) {
    StopAllRoutines();
    if (ICharacterStage* stage = FCharacterLinks::Get().Stage) {
        if (Monster) {
            // Gives the stage the real cause before the monster's OnDestroy reports the same
            // monster as UnLoadedModel.
            stage->RemoveUMonster(*Monster, cause);
            qv::GameObject::Destroy(&Monster->gameObject());
            Monster = {};
        }
        // A placeholder held back by the cap must not stay listed after it is gone.
        if (SpawnState == eSPAWN_STATE::WaitLoadModel) stage->RemoveWaitLoadModelList(*this);
        stage->RemoveMonsterData(*this);
    }
    UObject::OnDie(cause);
}
