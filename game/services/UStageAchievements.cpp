/*
 * Forwards the stage's achievement checks to UPlatform, reading the item box and kill counts from
 * UPlayerData at the moment of the call. A check does nothing when a singleton it needs is absent.
 * Awake publishes the component in both link tables and OnDestroy withdraws it.
 */
#include "game/services/UStageAchievements.h"

#include "engine/assets/TypeRegistry.h"
#include "game/services/UPlatform.h"
#include "game/stage/UPlayerData.h"

QV_COMPONENT(UStageAchievements) {}

void UStageAchievements::Awake() {
    FStageLinks::Get().Achievements = this;
    FCharacterLinks::Get().Achievements = this;
}

void UStageAchievements::OnDestroy() {
    // Each link is cleared only while it still points here, so another instance that has
    // registered since keeps its place.
    if (FStageLinks::Get().Achievements == this) FStageLinks::Get().Achievements = nullptr;
    if (FCharacterLinks::Get().Achievements == this) FCharacterLinks::Get().Achievements = nullptr;
}

void UStageAchievements::CheckSurvival(int stageLevel) {
    if (UPlatform* platform = UPlatform::Inst()) platform->OnGPGS_AchievementCheck_Survivor(stageLevel);
}

void UStageAchievements::CheckTreasureHunter() {
    UPlatform* platform = UPlatform::Inst();
    const UPlayerData* run = UPlayerData::Inst();
    if (platform && run) platform->OnGPGS_AchievementCheck_TreasureHunter(run->GainItemBoxCount);
}

void UStageAchievements::CheckMonsterHunter() {
    UPlatform* platform = UPlatform::Inst();
    const UPlayerData* run = UPlayerData::Inst();
    if (platform && run) platform->OnGPGS_AchievementCheck_MonsterHunter(run->KillMonsterCount);
}

void UStageAchievements::CheckUniqueSlayer() {
    if (UPlatform* platform = UPlatform::Inst()) platform->OnGPGS_AchievementCheck_UniqueSlayer();
}
