/*
 * Drives a monster or item box model from its table row to its death. Create stores the row and
 * sets up the behaviour graphs; from then on a change of graph is a request in NextFSMType, which
 * _LateUpdateAI carries out by switching the old graph off before the new one on. Hits and reloads
 * go through the same request, while a level change swaps the row and feeds its values to the
 * graphs again. Death is a routine that stops the graphs, plays the animation, pays out by cause
 * and then removes the object, through its placeholder if that is still live.
 */
#include "game/actors/UMonster.h"

#include "engine/anim/Animator.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/fsm/StateMachine.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/MeshRenderer.h"
#include "game/actors/FCharacterLinks.h"
#include "game/actors/FCombatLinks.h"
#include "game/actors/UMonsterData.h"
#include "game/actors/UStat_Monster.h"
#include "game/actors/UStat_Player.h"
#include "game/frame/FFunc.h"
#include "game/frame/UProjectMng.h"
#include "game/frame/UResourcesMng.h"
#include "game/frame/USoundManager.h"
#include "game/frame/assert_cs.h"
#include "game/tables/UTableManager.h"

QV_COMPONENT(UMonster) {
    UCharacter::DescribeCharacterFields(t);
    t.Field("DieGenerator", &UMonster::DieGenerator)
        .Field("ItemGetSoundType", &UMonster::ItemGetSoundType)
        .Field("ItemGetSound", &UMonster::ItemGetSound)
        .Field("bPlayDieAnimation", &UMonster::bPlayDieAnimation);
}

namespace {
// The buff a dying final boss gives the player.
constexpr int kFinalBossDeathBuff = 10003;
// The whole game slows to this while a final boss dies.
constexpr float kFinalBossDeathTimeScale = 0.4f;
constexpr double kDieAnimationDelay = 0.15;
constexpr double kDestroyDelay = 3.0;
// The navigation agent stops this much short of the attack range.
constexpr float kStoppingDistanceMargin = 0.5f;
constexpr int kEndClearState = 8;

// Graph names in the order of their types.
constexpr const char* kFSMNames[] = {"Phase0", "Phase1", "Phase2", "Phase3", "Hit"};

// Depends on kFSMNames keeping the order of eFSM_TYPE: "Phase2" matches at index 2 and becomes the
// type with value 2. A name not in the table gives None.
eFSM_TYPE FSMTypeOfName(const std::string& name) {
    for (int i = 0; i < static_cast<int>(eFSM_TYPE::_Max); ++i)
        if (name == kFSMNames[i]) return static_cast<eFSM_TYPE>(i);
    return eFSM_TYPE::None;
}

bool IsBoss(eMONSTER_TYPE type) { return type == eMONSTER_TYPE::MiniBoss || type == eMONSTER_TYPE::FinalBoss; }
}  // namespace

eMONSTER_TYPE UMonster::GetMonsterType() const { return TableInfo ? TableInfo->MonsterType : eMONSTER_TYPE::None; }

// AddBuff asks this before it creates an Ice buff, so a false here makes mini bosses and final
// bosses immune to that buff type.
bool UMonster::_IsEnableIce() const { return !IsBoss(GetMonsterType()); }

void UMonster::OnDestroy() {
    // A model destroyed behind the stage's back must not stay in its lists.
    if (ICharacterStage* stage = FCharacterLinks::Get().Stage) stage->RemoveUMonster(*this, eCAUSE_DIE::UnLoadedModel);
    UCharacter::OnDestroy();
}

// Gives null before _InitAI has run, for a type outside the array and for a graph the model does
// not carry, so callers have to check the result.
qv::StateMachine* UMonster::GetFSM(eFSM_TYPE type) const {
    const int index = static_cast<int>(type);
    if (!FSMArray || index < 0 || index >= static_cast<int>(eFSM_TYPE::_Max)) return nullptr;
    return (*FSMArray)[static_cast<std::size_t>(index)].get();
}

void UMonster::Create(const FTable_Monster::INFO& row) {
    _SetTableInfo(row);
    _InitAI();
}

// For the first row only, as the assert demands. Later rows come in through OnNextLevel, which
// also carries the hit point rate over.
void UMonster::_SetTableInfo(const FTable_Monster::INFO& row) {
    assert_cs::set(!TableInfo);
    TableInfo = row;
    if (UStat_Monster* stat = GetStat_Monster()) stat->SetTableInfo(row);
}

// Needs the row set beforehand, because _SetAIValue returns early without it. Target and graph
// array must both be ready before _SetAIValue, which writes the one into the other.
void UMonster::_InitAI() {
    if (FActorLinks::Get().Stage) AttackTarget = qv::Ref<UObject>(FActorLinks::Get().Stage->GetPlayer());
    assert_cs::set(!FSMArray);
    FSMArray.emplace();
    for (qv::StateMachine* fsm : gameObject().GetComponents<qv::StateMachine>()) {
        const eFSM_TYPE type = FSMTypeOfName(fsm->graphName());
        // A graph with an unknown name is reported and left out of the array, but it is still
        // switched off below like the others.
        if (type == eFSM_TYPE::None) assert_cs::def(fsm->graphName());
        else (*FSMArray)[static_cast<std::size_t>(type)] = qv::Ref<qv::StateMachine>(fsm);
        fsm->SetEnabled(false);
    }
    _SetAIValue();
    if (_NavMeshAgent && Stat) Stat->SetSyncMoveSpeed(_NavMeshAgent->speed);
    ApplySpeed_NavAgent();
    // A request only: the first phase starts at the next late step, and until then CurFSMType is
    // still None, a case OnHitted allows for.
    NextFSMType = eFSM_TYPE::Phase_0;
}

// Runs at set-up and again at each level change, so the graphs get the new range and rate. The Has
// checks let a graph declare just the variables it uses. FSMArray must be filled before the call.
void UMonster::_SetAIValue() {
    if (!_NavMeshAgent || !TableInfo) return;
    _NavMeshAgent->updateRotation = false;
    // An AttackRange of 2 gives a stopping distance of 1.5, so an agent that has arrived stands
    // inside its attack range and not on the edge of it.
    _NavMeshAgent->stoppingDistance = TableInfo->AttackRange - kStoppingDistanceMargin;
    qv::GameObject* target = AttackTarget ? &AttackTarget->gameObject() : nullptr;
    for (const qv::Ref<qv::StateMachine>& fsm : *FSMArray) {
        if (!fsm) continue;
        qv::FsmVariables& vars = fsm->variables();
        if (vars.Has("Target", qv::FsmType::Object)) vars.SetObject("Target", target);
        if (vars.Has("AttackDistance", qv::FsmType::Float)) vars.SetFloat("AttackDistance", TableInfo->AttackRange);
        if (vars.Has("AttackActiveRate", qv::FsmType::Float))
            vars.SetFloat("AttackActiveRate", TableInfo->AttackActiveRate);
    }
}

void UMonster::_LateUpdateAI() {
    if (NextFSMType == eFSM_TYPE::None) return;
    const eFSM_TYPE next = NextFSMType;
    // Cleared before the new graph is enabled, so a request that the graph makes while starting is
    // kept for the next late step.
    NextFSMType = eFSM_TYPE::None;
    if (next == CurFSMType) {
        assert_cs::set(false, "같은 fsm 으로의 변환이 호출됨");
        return;
    }
    if (CurFSM) CurFSM->SetEnabled(false);
    // With no current type, as after ResetAI or before the first phase, the saved type stands in.
    // A new monster hit before its first late step thus hands Phase_0 to the Hit graph as OldFSM.
    // The saved type is then cleared, so it serves one switch only.
    const eFSM_TYPE old = CurFSMType == eFSM_TYPE::None ? _InterruptedFSMType : CurFSMType;
    _InterruptedFSMType = eFSM_TYPE::None;
    CurFSM = qv::Ref<qv::StateMachine>(GetFSM(next));
    // If the model lacks the requested graph, the type falls back to None and nothing runs until
    // the next request.
    CurFSMType = CurFSM ? next : eFSM_TYPE::None;
    if (!CurFSM) return;
    // Written before the graph starts, so its start state already sees where it came from.
    qv::FsmVariables& vars = CurFSM->variables();
    if (vars.Has("OldFSM", qv::FsmType::Int)) vars.SetInt("OldFSM", static_cast<int>(old));
    CurFSM->SetEnabled(true);
}

// Leaves CurFSMType and NextFSMType as they are. The callers set them afterwards: ResetAI to start
// the same type again, StopAI to end with none.
void UMonster::_StopAllFSM() {
    if (_NavMeshAgent) _NavMeshAgent->ResetPath();
    SetAutoRotationMethod(eAUTO_ROTATION_METHOD::Menuel);
    if (FSMArray)
        for (const qv::Ref<qv::StateMachine>& fsm : *FSMArray)
            if (fsm) fsm->SetEnabled(false);
    CurFSM = {};
}

void UMonster::ResetAI() {
    const eFSM_TYPE running = CurFSMType;
    // A hit reaction that starts again (the monster was unloaded during it) still returns to its phase.
    if (running == eFSM_TYPE::Hit && CurFSM && CurFSM->variables().Has("OldFSM", qv::FsmType::Int))
        _InterruptedFSMType = static_cast<eFSM_TYPE>(CurFSM->variables().GetInt("OldFSM"));
    // Has to follow the read of OldFSM above, because it empties CurFSM.
    _StopAllFSM();
    // Without this the restart would fail: _LateUpdateAI refuses a switch to the type that is
    // already current.
    CurFSMType = eFSM_TYPE::None;
    NextFSMType = running;
}

// Drops a pending request as well, so a graph asked for earlier does not start at the next late
// step.
void UMonster::StopAI() {
    _StopAllFSM();
    CurFSMType = eFSM_TYPE::None;
    NextFSMType = eFSM_TYPE::None;
}

void UMonster::SetMonster_MoveSpeedRate(float rate) {
    NavAgentMoveSpeedRate = rate;
    ApplySpeed_NavAgent();
}

void UMonster::OnHitted(const qv::Vec3& attackerPosition, float damage, float attackPower, int buffID) {
    UCharacter::OnHitted(attackerPosition, damage, attackPower, buffID);
    // A hit taken during the Hit graph does not restart it; otherwise HitMotionRate decides
    // whether this hit shows a reaction.
    if (CurFSMType == eFSM_TYPE::Hit || !TableInfo) return;
    if (!FFunc::IsInPercente(TableInfo->HitMotionRate)) return;
    _OnCharProp_HitMotion();
    // The request for Hit overwrites a phase still waiting to start, so that phase is saved first.
    // With two hits before the first late step, the first saves Phase_0 and requests Hit; the
    // second finds Hit pending and leaves the saved Phase_0 in place.
    if (CurFSMType == eFSM_TYPE::None && NextFSMType != eFSM_TYPE::Hit) _InterruptedFSMType = NextFSMType;
    SetActiveFSM(eFSM_TYPE::Hit);
}

// Carries health over as a rate, read before the new row is set and put back after it. A monster
// at 40 of 100 has a rate of 0.4 and goes on at 80 if the new row gives 200.
void UMonster::OnNextLevel(const FTable_Monster::INFO& row) {
    assert_cs::set(TableInfo.has_value());
    UStat_Monster* stat = GetStat_Monster();
    const float hpRate = stat ? stat->GetHPRate() : 1.0f;
    TableInfo = row;
    if (stat) {
        stat->SetTableInfo(row);
        stat->SetHPRate(hpRate);
    }
    ApplySpeed_NavAgent();
    OnModified_AnimationSpeed();
    _SetAIValue();
    if (UResourcesMng* resources = UResourcesMng::Inst())
        resources->InsertEffectQueue(this, resources->Prefab_MonsterLevelUpText);
}

void UMonster::_ApplyItem(const FTable_ItemGroup::INFO* item) {
    if (!item || !TableInfo) return;
    if (IItemDisplay* display = FCombatLinks::Get().Items)
        display->OnApplyItem(item->LinkID, *this, TableInfo->BuffDisplay);
}

// Shared by kills and eaten monsters. A group ID of 0 means no drop, and because the row is read
// at death, a level change before it also changes what may drop.
void UMonster::_ApplyDropItem() {
    if (!TableInfo || TableInfo->DropItemGroupID == 0) return;
    UTableManager* tables = UTableManager::Inst();
    if (!tables) return;
    _ApplyItem(TableInfo->GetDropItemInfo(tables->ItemGroup));
}

void UMonster::_OnEatenByPlayer() {
    if (UResourcesMng* resources = UResourcesMng::Inst()) OnEffect(resources->Prefab_ItemBoxEatEffect);
    if (USoundManager* sound = USoundManager::Inst(); sound && ItemGetSound)
        sound->PlaySound(ItemGetSound, ItemGetSoundType, &transform());
    _ApplyDropItem();
    if (TableInfo && TableInfo->TreasureBox) {
        if (IRunProgress* run = FCharacterLinks::Get().Run) run->AddGainItemBoxCount();
        if (ICharacterAchievements* achievements = FCharacterLinks::Get().Achievements)
            achievements->CheckTreasureHunter();
    }
}

// Pays for a death by lost hit points, after the death animation. A service that is not there
// costs only its own part of the payment; without resources the experience goes straight to the
// run instead of into an orb.
void UMonster::_PayKill() {
    UResourcesMng* resources = UResourcesMng::Inst();
    IRunProgress* run = FCharacterLinks::Get().Run;
    UCharacter* player = FActorLinks::Get().Stage ? FActorLinks::Get().Stage->GetPlayer() : nullptr;
    if (resources) OnEffect(resources->Prefab_DieEffect);
    if (!DieGenerator.empty())
        if (IRemoteGenerators* generators = FCombatLinks::Get().Generators)
            generators->CreateRemoteGenerator(DieGenerator, this, this);
    if (player) {
        if (auto* stat = dynamic_cast<UStat_Player*>(player->GetStat()); stat && stat->DeathBoomRemoteActorID != 0)
            if (IRemoteActors* remotes = FCombatLinks::Get().RemoteActors)
                remotes->CreateRemoteActor(stat->DeathBoomRemoteActorID, player, player, this);
    }
    const int exp = TableInfo ? TableInfo->Exp : 0;
    if (resources && resources->UseOrbExp) {
        // Points from the player to the monster, flattened and not normalised: player (1,0,1) and
        // monster (4,2,5) give (3,0,4). Without a player it is zero.
        qv::Vec3 direction =
            transform().position() - (player ? player->transform().position() : transform().position());
        direction.y = 0;
        resources->CreateOrb_Exp(GetLocation(eLOCATION::Center), direction, exp);
    } else if (run) {
        run->AddExp(exp);
    }
    _ApplyDropItem();
    if (run) run->AddKillMonsterCount();
    ICharacterAchievements* achievements = FCharacterLinks::Get().Achievements;
    if (achievements) achievements->CheckMonsterHunter();
    const eMONSTER_TYPE type = GetMonsterType();
    if (type == eMONSTER_TYPE::FinalBoss) {
        if (ICharacterStage* stage = FCharacterLinks::Get().Stage) stage->SetGameState(kEndClearState);
    } else if (type == eMONSTER_TYPE::MiniBoss && achievements) {
        achievements->CheckUniqueSlayer();
    }
}

// Buffs and graphs go first, so neither acts during the animation. Rewards wait until the
// animation has ended, and the removal of the object comes last.
qv::Routine UMonster::CO_DieAction(eCAUSE_DIE cause) {
    _OnCharProp_Die();
    _RemoveAllBuff();
    StopAI();
    const bool finalBoss = GetMonsterType() == eMONSTER_TYPE::FinalBoss;
    if (finalBoss) {
        UProjectMng::TimeScales().TimeScale_Event = kFinalBossDeathTimeScale;
        UProjectMng::CalcTimeScale();
        if (UCharacter* player = FActorLinks::Get().Stage ? FActorLinks::Get().Stage->GetPlayer() : nullptr)
            player->AddBuff(kFinalBossDeathBuff, player);
    }
    if (bPlayDieAnimation && cause != eCAUSE_DIE::ChangedLevel) {
        SetAnimation(eANI::_Die, false, false);
        co_await qv::WaitSeconds{kDieAnimationDelay};
        while (!IsEndAnimation()) co_await qv::EndOfFrame{};
    }
    // Undoes the slowdown set above. If the animation was skipped there is no wait in between, so
    // normal speed returns in the same step.
    if (finalBoss) {
        UProjectMng::TimeScales().TimeScale_Event = 1;
        UProjectMng::CalcTimeScale();
    }
    // A level change shows an effect but pays nothing, and a cause not listed here does neither.
    switch (cause) {
        case eCAUSE_DIE::EatenByPlayer: _OnEatenByPlayer(); break;
        case eCAUSE_DIE::ChangedLevel:
            if (UResourcesMng* resources = UResourcesMng::Inst()) OnEffect(resources->Prefab_DisappearEffect);
            break;
        case eCAUSE_DIE::HP_Empty: _PayKill(); break;
        default: break;
    }
    // Hides the model at once; the object itself goes below, through the placeholder or after
    // kDestroyDelay.
    if (auto* model = gameObject().GetComponentInChildren<qv::Animator>(true)) model->gameObject().SetActive(false);
    // The body is gone; so is the shadow it cast.
    if (auto* shadow = GetComponent<qv::BlobShadow>()) shadow->SetEnabled(false);
    // A placeholder the stage already let go (the normal region cleared for the boss) goes with its clear.
    if (UMonsterData* data = LinkData.get(); data && data->IsLive() && !data->gameObject().IsDestroying()) {
        // The placeholder's death takes this object with it.
        data->OnDie(cause);
        // The placeholder has taken over the removal, so the delayed destroy below must not run as
        // well.
        co_return;
    }
    co_await qv::WaitSeconds{kDestroyDelay};
    qv::GameObject::Destroy(&gameObject());
}
