/*
 * Answers the actor, character and combat links from the stage controller, so that code below the
 * stage can reach it through interfaces. Most calls go straight to the controller; the run-wide
 * rates and gold go to UPlayerData, and the ability offer goes to the installed screens. The links
 * hold plain pointers to this object, so Uninstall has to run before it or the controller goes
 * away.
 */
#include "game/stage/FScene_IngameLinks.h"

#include "game/actors/UCameraArm.h"
#include "game/actors/UCameraShakeMng.h"
#include "game/actors/UMonster.h"
#include "game/actors/UPlayer.h"
#include "game/stage/FStageLinks.h"
#include "game/stage/UOrb.h"
#include "game/stage/UPlayerData.h"
#include "game/stage/UScene_Ingame.h"
#include "game/stage/UWorld.h"

// One object fills three separate links, each seeing its own interface. The orb starter is a
// static of UOrb, installed here so that orbs can be started only while a stage is present.
void FScene_IngameLinks::Install() {
    FActorLinks::Get().Stage = this;
    FCharacterLinks::Get().Stage = this;
    FCombatLinks::Get().Stage = this;
    FCombatLinks::Get().Orbs = &UOrb::Starter();
}

// Each link is cleared only if it still points here. If another stage has installed itself in the
// meantime, its Stage pointers survive this call. The orb starter is shared by all stages, so its
// comparison cannot tell which stage installed it.
void FScene_IngameLinks::Uninstall() {
    if (FActorLinks::Get().Stage == this) FActorLinks::Get().Stage = nullptr;
    if (FCharacterLinks::Get().Stage == this) FCharacterLinks::Get().Stage = nullptr;
    if (FCombatLinks::Get().Stage == this) FCombatLinks::Get().Stage = nullptr;
    if (FCombatLinks::Get().Orbs == &UOrb::Starter()) FCombatLinks::Get().Orbs = nullptr;
}

// ---- IActorStage

UCharacter* FScene_IngameLinks::GetPlayer() { return _stage.Player.get(); }
qv::Transform* FScene_IngameLinks::GetEffectRoot() { return _stage.GetTr(_stage.Tr_Effect); }
float FScene_IngameLinks::GetPlanetLevel_MonInc_HP() { return _stage.PlanetLevel_MonInc_HP; }
float FScene_IngameLinks::GetPlanetLevel_MonInc_AtkPow() { return _stage.PlanetLevel_MonInc_AtkPow; }

// Returns a reference so that callers can change the rate in place. Without run progress it refers
// to a slot of _neutralRates, so a write made then stays in this object and is seen by later
// reads. Fetch it anew for each use, since the target changes when UPlayerData appears or goes.
float& FScene_IngameLinks::GlobalMonster_AttackPowerRate() {
    UPlayerData* run = UPlayerData::Inst();
    return run ? run->GlobalMonster_AttackPowerRate : _neutralRates[0];
}
float& FScene_IngameLinks::GlobalMonster_MoveSpeedRate() {
    UPlayerData* run = UPlayerData::Inst();
    return run ? run->GlobalMonster_MoveSpeedRate : _neutralRates[1];
}
float& FScene_IngameLinks::GlobalMonster_AttackSpeedRate() {
    UPlayerData* run = UPlayerData::Inst();
    return run ? run->GlobalMonster_AttackSpeedRate : _neutralRates[2];
}
float& FScene_IngameLinks::GoldIncreaseRate() {
    UPlayerData* run = UPlayerData::Inst();
    return run ? run->GoldIncreaseRate : _neutralRates[3];
}

void FScene_IngameLinks::ReapplyMonsterMoveSpeed() { _stage.AllMonsterModifiedMoveSpeed(); }
void FScene_IngameLinks::ReapplyMonsterAnimationSpeed() { _stage.AllMonsterModifiedAnimationSpeed(); }
void FScene_IngameLinks::AddRemainStateTime(float seconds) { _stage.RemainStateTime += seconds; }
// Without run progress the gold is dropped.
void FScene_IngameLinks::AddGold(int gold) {
    if (UPlayerData* run = UPlayerData::Inst()) run->AddTransientGold(gold);
}
void FScene_IngameLinks::OpenAbilitySelect() {
    if (IStageScreens* screens = FStageLinks::Get().Screens) screens->OpenAbilitySelect();
}

// ---- ICharacterStage

void FScene_IngameLinks::AddMonsterData(UMonsterData& data) { _stage.AddMonsterData(&data); }
void FScene_IngameLinks::RemoveMonsterData(UMonsterData& data) { _stage.RemoveMonsterData(&data); }
void FScene_IngameLinks::InsertUMonster(UMonster& monster) { _stage.InsertUMonster(&monster); }
void FScene_IngameLinks::RemoveUMonster(UMonster& monster, eCAUSE_DIE cause) { _stage.RemoveUMonster(&monster, cause); }
void FScene_IngameLinks::InsertLoadModelQueue(UMonsterData& data) { _stage.InsertLoadModelQueue(&data); }
void FScene_IngameLinks::InsertWaitLoadModelList(UMonsterData& data) { _stage.InsertWaitLoadModelList(&data); }
void FScene_IngameLinks::RemoveWaitLoadModelList(UMonsterData& data) { _stage.RemoveWaitLoadModelList(&data); }
bool FScene_IngameLinks::IsEnableMonsterSpawn() { return _stage.IsEnableMonsterSpawn(); }
bool FScene_IngameLinks::IsWaitLoadMonster() { return _stage.IsWaitLoadMonster(); }
int FScene_IngameLinks::GetGameState() { return static_cast<int>(_stage.GetGameState()); }
// The interface carries the state as a plain int, and the cast does no range check, so callers
// must pass an eGAME_STATE value, such as 7 for Playing_BossRegion.
void FScene_IngameLinks::SetGameState(int state) { _stage.SetGameState(static_cast<eGAME_STATE>(state)); }
qv::Transform* FScene_IngameLinks::GetTr_Monster() { return _stage.GetTr(_stage.Tr_Monster); }
UMonster* FScene_IngameLinks::FindMonster_ByDist(const qv::Transform& origin, float dist) {
    return _stage.FindMonster_ByDist(origin, dist);
}
UCameraArm* FScene_IngameLinks::GetCurCameraArm() { return _stage.CurCameraArm.get(); }

// ---- ICombatStage

qv::Transform* FScene_IngameLinks::GetRemoteActorRoot() { return _stage.GetTr(_stage.Tr_RemoteActor); }
UObject* FScene_IngameLinks::GetWorld() { return _stage.World.get(); }
// The stage's search takes a monster as its exception. The dynamic_cast turns a player, or a null
// `except`, into null.
UCharacter* FScene_IngameLinks::FindMonster_ByDist(const qv::Transform& origin, float dist, const UCharacter* except) {
    return _stage.FindMonster_ByDist(origin, dist, dynamic_cast<const UMonster*>(except));
}
void FScene_IngameLinks::RegistCameraArm(UCameraArm* arm) { _stage.CurCameraArm = qv::Ref<UCameraArm>(arm); }
void FScene_IngameLinks::RegistCameraShakeMng(UCameraShakeMng* mng) {
    _stage.CameraShakeMng = qv::Ref<UCameraShakeMng>(mng);
}
UCameraShakeMng* FScene_IngameLinks::GetCameraShakeMng() { return _stage.CameraShakeMng.get(); }
