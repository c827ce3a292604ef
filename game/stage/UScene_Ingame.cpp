/*
 * Runs one stage from player creation to the result popup. Start builds the player and enters the
 * ready state; from then on Update works the timers, SetGameState changes the state and
 * _EnterState does the work due on entry. Normal levels pass through Next_NormalRegion until
 * CurSpawnLevel equals LastStageLevel, whose timeout starts CO_NextBossRegion and the boss fight.
 * Placeholders and their models sit in separate lists, which spawning, the loading routine and the
 * nearest-monster queries share. Changes to the monster list mark the grid dirty, and the queries
 * refresh it before they search.
 */
#include "game/stage/UScene_Ingame.h"

#include <algorithm>

#include "engine/assets/Resources.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/CharacterController.h"
#include "game/account/UAccountData.h"
#include "game/account/UGlobalData.h"
#include "game/actors/FCharacterLinks.h"
#include "game/actors/UCameraArm.h"
#include "game/actors/UMonster.h"
#include "game/actors/UMonsterData.h"
#include "game/actors/UMonsterDataAppoint.h"
#include "game/actors/UPlayer.h"
#include "game/frame/FFunc.h"
#include "game/frame/FGameContext.h"
#include "game/frame/FMath.h"
#include "game/frame/IBGMPlayer.h"
#include "game/frame/UResourcesMng.h"
#include "game/frame/USoundManager.h"
#include "game/frame/assert_cs.h"
#include "game/stage/FScene_IngameLinks.h"
#include "game/stage/FStageLinks.h"
#include "game/stage/UMonsterSpawnGroupMng.h"
#include "game/stage/UPlayerData.h"
#include "game/tables/UTableManager.h"
#include "game/ui/UI_Manager.h"

QV_COMPONENT(UScene_Ingame) {
    // CurSpawnLevel is registered along with the settings, so data can choose the level a stage
    // begins at, while timers and monster lists are left out as run-time state.
    t.Field("UsePreload", &UScene_Ingame::UsePreload)
        .Field("TestBossRegion", &UScene_Ingame::TestBossRegion)
        .Field("PlanetLevel_MonInc_HP", &UScene_Ingame::PlanetLevel_MonInc_HP)
        .Field("PlanetLevel_MonInc_AtkPow", &UScene_Ingame::PlanetLevel_MonInc_AtkPow)
        .Field("PlanetMonsterGroupStep", &UScene_Ingame::PlanetMonsterGroupStep)
        .Field("AlarmSec", &UScene_Ingame::AlarmSec)
        .Field("NoticeStageStartArray", &UScene_Ingame::NoticeStageStartArray)
        .Field("Tr_PlayerStartPosition", &UScene_Ingame::Tr_PlayerStartPosition)
        .Field("MapRegion_Root", &UScene_Ingame::MapRegion_Root)
        .Field("LastStageLevel", &UScene_Ingame::LastStageLevel)
        .Field("CurSpawnLevel", &UScene_Ingame::CurSpawnLevel)
        .Field("StartLevelBuff", &UScene_Ingame::StartLevelBuff)
        .Field("MaxActiveMonsterCount", &UScene_Ingame::MaxActiveMonsterCount)
        .Field("NormalRegion_ReadyTime", &UScene_Ingame::NormalRegion_ReadyTime)
        .Field("NormalRegion_StageTime", &UScene_Ingame::NormalRegion_StageTime)
        .Field("NotSpawnDistance", &UScene_Ingame::NotSpawnDistance)
        .Field("BossRegion_Root", &UScene_Ingame::BossRegion_Root)
        .Field("BossRegion_PlayerPos", &UScene_Ingame::BossRegion_PlayerPos)
        .Field("BossRegion_BossData", &UScene_Ingame::BossRegion_BossData)
        .Field("UIBossAppearPath", &UScene_Ingame::UIBossAppearPath)
        .Field("BossKillResultDelayTime", &UScene_Ingame::BossKillResultDelayTime)
        .Field("NextBossRegionBuff", &UScene_Ingame::NextBossRegionBuff)
        .Field("FirstPlanetClear_Gold", &UScene_Ingame::FirstPlanetClear_Gold)
        .Field("FirstPlanetClear_GoldRate", &UScene_Ingame::FirstPlanetClear_GoldRate)
        .Field("FirstPlanetClear_Cristal", &UScene_Ingame::FirstPlanetClear_Cristal)
        .Field("FirstPlanetClear_CristalRate", &UScene_Ingame::FirstPlanetClear_CristalRate)
        .Field("Tr_Monster", &UScene_Ingame::Tr_Monster)
        .Field("Tr_Effect", &UScene_Ingame::Tr_Effect)
        .Field("Tr_RemoteActor", &UScene_Ingame::Tr_RemoteActor)
        .Field("Tr_DamageNumber", &UScene_Ingame::Tr_DamageNumber);
}

namespace {
// Seconds between two turns of CO_LoadModel. With at most one model a turn, 20 queued placeholders
// take about two seconds to appear.
constexpr double kLoadModelInterval = 0.1;
constexpr float kTutorialLeadTime = 0.2f;
constexpr const char* kPlayerPrefabRoot = "InGame/Player/Prefab/";

// Compares object identity. A null item would match an entry whose object is gone, so the callers
// rule out null first.
template <class T>
bool Contains(const std::vector<qv::Ref<T>>& list, const T* item) {
    return std::any_of(list.begin(), list.end(), [item](const qv::Ref<T>& r) { return r.get() == item; });
}
// Removes the first match and keeps the order of the rest, which matters because distance ties are
// settled by list order. The result tells the caller whether the item was listed at all.
template <class T>
bool Erase(std::vector<qv::Ref<T>>& list, const T* item) {
    auto it = std::find_if(list.begin(), list.end(), [item](const qv::Ref<T>& r) { return r.get() == item; });
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}
bool IsItemBox(const UMonster& monster) { return monster.GetMonsterType() == eMONSTER_TYPE::ItemBox; }
// Asks the table row rather than a model, since a placeholder may not have loaded one yet. A
// missing row counts as no item box.
bool IsItemBox(const UMonsterData& data) {
    const FTable_Monster::INFO* row = data.GetTableInfo();
    return row && row->MonsterType == eMONSTER_TYPE::ItemBox;
}
}  // namespace

int UScene_Ingame::GetPlanetLevel() {
    UAccountData* account = UAccountData::Inst();
    return account ? account->GetAccountData().CurPlanetLevel : 1;
}

UScene_Ingame::UScene_Ingame() = default;
UScene_Ingame::~UScene_Ingame() = default;

void UScene_Ingame::Awake() {
    _Register();
    // The navigation is baked when this scene activates, with every region still on, only if it exists
    // by then: a mesh baked later, at the first agent, leaves out the region Start switches off.
    qv::NavWorld::Get();
}

void UScene_Ingame::_ResetInstance() {
    // Placeholders of an earlier stage that never reached its boss are gone: their entries would
    // keep this stage's placeholders waiting.
    _DropStaleWaiting();
    _Links = std::make_unique<FScene_IngameLinks>(*this);
    _Links->Install();
}

void UScene_Ingame::OnDestroy() {
    // _Links is null if _ResetInstance never ran. It was built with a reference to this stage, so
    // it is uninstalled before the stage goes.
    if (_Links) _Links->Uninstall();
    if (UPlayerData* run = UPlayerData::Inst()) run->LevelChangedDelegate.Remove(_levelUpListener);
}

qv::Transform* UScene_Ingame::GetTr(const qv::Ref<qv::GameObject>& tr) const { return tr ? &tr->transform() : nullptr; }

// ---------------------------------------------------------------- stage start

void UScene_Ingame::Start() {
    // The player is created before the first state is entered, because Update stands still without
    // one and the first level gives its buff to Player.
    _Preload();
    _CreatePlayer();
    if (UPlayerData* run = UPlayerData::Inst())
        _levelUpListener = run->LevelChangedDelegate.Add([self = qv::Ref<UScene_Ingame>(this)](int) {
            if (self && self->Player) self->Player->OnLevelUp();
        });
    // The boss placeholder and its region stay off until CO_NextBossRegion switches them on.
    if (BossRegion_BossData) BossRegion_BossData->gameObject().SetActive(false);
    if (BossRegion_Root) BossRegion_Root->SetActive(false);
    if (MapRegion_Root) MapRegion_Root->SetActive(true);
    StartRoutine(CO_LoadModel());
    SetGameState(eGAME_STATE::Ready_NormalRegion);
}

void UScene_Ingame::_Preload() {
    // Set before any lookup, so it is true even when the tables or the character are missing.
    bPreload = true;
    UResourcesMng* resources = UResourcesMng::Inst();
    const UTableManager* tables = UTableManager::Inst();
    if (!tables) return;
    // Goes through the resource manager when there is one and straight to the engine's resources
    // otherwise, so the check works in both setups.
    auto found = [resources](const std::string& path) {
        return resources ? resources->GetPrefab(path) != nullptr : qv::Resources::LoadTemplate(path) != nullptr;
    };
    for (const FTable_Preload::INFO& row : tables->Preload.GetList())
        if (!found(row.Prefab)) assert_cs::set(false, "프리로드 테이블 로드 안됨 : " + row.Prefab);
    UAccountData* account = UAccountData::Inst();
    const FCharacterData* character = account ? account->GetCurrentCharacterData() : nullptr;
    // Without a current character only the general table above is checked.
    if (!character) return;
    const int charID = character->CharacterTableID;
    if (const std::vector<FTable_PreloadChar::INFO>* list = tables->PreloadChar.GetList(charID))
        for (const FTable_PreloadChar::INFO& row : *list)
            if (!found(row.Prefab))
                assert_cs::set(false,
                               "프리로드 케릭터 테이블 로드 안됨 : " + std::to_string(charID) + " : " + row.Prefab);
}

// Follows account, current character, table row and prefab in turn. A gap anywhere leaves Player
// null, and the stage timers then do not run. A row naming "Hero" loads
// "InGame/Player/Prefab/Hero".
void UScene_Ingame::_CreatePlayer() {
    UAccountData* account = UAccountData::Inst();
    const UTableManager* tables = UTableManager::Inst();
    const FCharacterData* character = account ? account->GetCurrentCharacterData() : nullptr;
    const FTable_Character::INFO* row =
        (character && tables) ? tables->Character.Get(character->CharacterTableID) : nullptr;
    if (!row) return;
    UPlayer* player = UResourcesMng::LoadObject_Transient<UPlayer>(kPlayerPrefabRoot + row->CharacterPrefab);
    if (!player) {
        assert_cs::set(false, "경로 잘못 : " + std::string(kPlayerPrefabRoot) + row->CharacterPrefab);
        return;
    }
    Player = qv::Ref<UPlayer>(player);
    qv::CharacterController* mover = player->GetCharacterController();
    // The controller is off while the transform is set directly, so it takes no part in the jump
    // to the start position. CO_NextBossRegion does the same for its own move.
    if (mover) mover->SetEnabled(false);
    if (qv::Transform* start = GetTr(Tr_PlayerStartPosition)) {
        player->transform().SetPositionAndRotation(FFunc::GetGroundPosition(start->position(), true),
                                                   start->rotation());
    }
    // Buff ID 0 means no buff. The account needs no null test here, since a row is found only
    // through an account.
    if (player->PassiveBuffID != 0) player->AddBuff(player->PassiveBuffID, player);
    if (account->AdvertisementBuffID != 0) player->AddBuff(account->AdvertisementBuffID, player);
    if (mover) mover->SetEnabled(true);
}

// ---------------------------------------------------------------- game state

void UScene_Ingame::SetGameState(eGAME_STATE state) {
    // Entering the current state again is an error, which is why two normal levels in a row are
    // separated by Next_NormalRegion.
    assert_cs::set(state != GameState);
    GameState = state;
    // Listeners run before the entry work: they already see the new GameState, but still the old
    // RemainStateTime and no new wave.
    _ChangedGameState.Invoke();
    _EnterState(state);
}

void UScene_Ingame::_EnterState(eGAME_STATE state) {
    switch (state) {
        case eGAME_STATE::Ready_NormalRegion: RemainStateTime = NormalRegion_ReadyTime; break;
        case eGAME_STATE::Playing_NormalRegion:
        // The last level is entered just like the others; what differs is its update, which leads
        // to the boss region. A StartLevelBuff of 0 means none.
        case eGAME_STATE::Playing_NormalRegion_LastStage:
            _SpawnWave();
            if (StartLevelBuff != 0 && Player) Player->AddBuff(StartLevelBuff, Player.get());
            RemainStateTime = NormalRegion_StageTime;
            _ShowStageStartNotice();
            break;
        // This calls SetGameState again from inside the entry, so by the time it returns the stage
        // is already in a playing state.
        case eGAME_STATE::Next_NormalRegion: _NextStageLevel(); break;
        case eGAME_STATE::Next_BossRegion:
            // Zeroed because the boss fight counts this same timer upwards.
            RemainStateTime = 0;
            if (Player) {
                // Released before the region buff is added; in the other order, a region buff of
                // the debuff kind would be taken off again at once.
                Player->ReleaseBuff_ByKind(eBUFF_KIND::Debuff);
                Player->AddBuff(NextBossRegionBuff, Player.get());
            }
            _ClearNormalRegion();
            StartRoutine(CO_NextBossRegion());
            break;
        // Nothing to do on entry: CO_NextBossRegion has already moved the player and switched the
        // regions before it enters the boss state.
        case eGAME_STATE::Playing_BossRegion:
        case eGAME_STATE::Result: break;
        case eGAME_STATE::End_Clear: RemainEventTime = BossKillResultDelayTime; break;
        default: assert_cs::def(EnumName(state)); break;
    }
}

void UScene_Ingame::_SpawnWave() {
    const UTableManager* tables = UTableManager::Inst();
    if (!tables || !MonsterSpawnGroupMng) return;
    const FTable_SpawnGroup::LevelData* level = tables->SpawnGroup.GetData(CurSpawnLevel);
    // A level without spawn data gets no wave, but its timer runs all the same.
    if (!level) return;
    for (const auto& [spawnType, rows] : *level)
        MonsterSpawnGroupMng->MonsterSpawn(CurSpawnLevel, static_cast<int>(spawnType), rows);
}

void UScene_Ingame::_ShowStageStartNotice() {
    // The level number is the index itself: level 1 shows entry 1, not entry 0. With ten slots,
    // level 10 is out of range and shows nothing, as does an empty path.
    if (CurSpawnLevel < 0 || CurSpawnLevel >= static_cast<int>(NoticeStageStartArray.size())) return;
    const std::string& path = NoticeStageStartArray[static_cast<std::size_t>(CurSpawnLevel)];
    if (path.empty()) return;
    UI_Manager* ui = UI_Manager::Inst();
    qv::Transform* root = (ui && ui->Tr_Notice) ? &ui->Tr_Notice->transform() : nullptr;
    qv::GameObject* notice = qv::Resources::Instantiate(path);
    if (notice && root) notice->transform().SetParent(root, false);
}

void UScene_Ingame::_NextStageLevel() {
    CurSpawnLevel += 1;
    // The survivors learn the new level; a placeholder that dies of it leaves the list meanwhile.
    const std::vector<qv::Ref<UMonsterData>> survivors = MonsterDataList;
    // Each entry is tested at its own turn, since an earlier call may have ended a later
    // placeholder.
    for (auto it = survivors.rbegin(); it != survivors.rend(); ++it)
        if (UMonsterData* data = it->get(); data && data->IsLive()) data->OnStageLevelChanged(CurSpawnLevel);
    // Passes the level just reached, not the one just survived: after level 1 it is 2.
    if (IStageAchievements* achievements = FStageLinks::Get().Achievements) achievements->CheckSurvival(CurSpawnLevel);
    // With the default values, the first timeout raises 1 to 2, which equals LastStageLevel, so
    // the second level is the last. The test is for equality, so the starting level has to lie
    // below LastStageLevel for the stage to reach it.
    SetGameState(CurSpawnLevel == LastStageLevel ? eGAME_STATE::Playing_NormalRegion_LastStage
                                                 : eGAME_STATE::Playing_NormalRegion);
}

void UScene_Ingame::_ClearNormalRegion() {
    for (auto it = MonsterDataList.rbegin(); it != MonsterDataList.rend(); ++it) {
        UMonsterData* data = it->get();
        if (!data) continue;
        // A switched-off model is in no list: it goes with its placeholder.
        if (UMonster* model = data->GetMonster()) qv::GameObject::Destroy(&model->gameObject());
        qv::GameObject::Destroy(&data->gameObject());
    }
    MonsterDataList.clear();
    // This second pass takes the monsters that no listed placeholder led to.
    for (auto it = MonsterList.rbegin(); it != MonsterList.rend(); ++it)
        if (UMonster* monster = it->get()) qv::GameObject::Destroy(&monster->gameObject());
    MonsterList.clear();
    // Item boxes get no pass of their own; those with a listed placeholder were destroyed along
    // with it.
    ItemBoxList.clear();
    // CO_LoadModel keeps running through the switch, so a leftover entry could still load a
    // normal-region model during the boss fight.
    LoadModelQueue.clear();
    // This list outlives the stage object, so it has to be emptied explicitly.
    WaitLoadModelList().clear();
    _MonsterGrid.SetDirty();
}

// Swaps the regions behind a fade, one step at a time with frames in between, so that the
// activated region, the disabled controller and the moved transform each have a frame before the
// next step builds on them. Without a UI the fade and its wait are skipped, and the rest runs the
// same.
qv::Routine UScene_Ingame::CO_NextBossRegion() {
    FBGMRoute::PlayBGM(eSOUND_BGM_TYPE::None);
    UI_Manager* ui = UI_Manager::Inst();
    if (ui) {
        ui->OnFadeOut(nullptr);
        co_await qv::WaitRealSeconds{ui->FadeDuration};
    }
    if (BossRegion_Root) BossRegion_Root->SetActive(true);
    co_await qv::NextFrame{};
    qv::CharacterController* mover = Player ? Player->GetCharacterController() : nullptr;
    if (mover) mover->SetEnabled(false);
    co_await qv::NextFrame{};
    if (Player && BossRegion_PlayerPos) {
        const qv::Transform& target = BossRegion_PlayerPos->transform();
        Player->transform().SetPositionAndRotation(FFunc::GetGroundPosition(target.position(), true),
                                                   target.rotation());
    }
    co_await qv::NextFrame{};
    if (mover) mover->SetEnabled(true);
    co_await qv::NextFrame{};
    // Both regions are on until here. Switching the map off before the move would take the ground
    // from under the player.
    if (MapRegion_Root) MapRegion_Root->SetActive(false);
    if (Player) {
        Player->SetAnimation(eANI::_Idle, false, false);
        if (CurCameraArm) CurCameraArm->SetTarget(&Player->transform(), true);
    }
    if (BossRegion_BossData) BossRegion_BossData->gameObject().SetActive(true);
    if (ui) ui->OnFadeIn(nullptr);
    // Update does nothing in Next_BossRegion, so this call is what ends that state and starts the
    // fight's clock.
    SetGameState(eGAME_STATE::Playing_BossRegion);
    // Real time: the boss announcement pauses the game and the music must not wait for it.
    co_await qv::WaitRealSeconds{0.1};
    FBGMRoute::PlayBGM(eSOUND_BGM_TYPE::InGame_Boss);
}

// ---------------------------------------------------------------- every frame

void UScene_Ingame::Update() {
    // Every stage timer stands still while the player lies dead.
    if (!Player || !Player->IsLive()) return;
    const float dt = qv::Time::deltaTime();
    switch (GameState) {
        case eGAME_STATE::Ready_NormalRegion: _UpdateReady(dt); break;
        case eGAME_STATE::Playing_NormalRegion: _UpdatePlaying(dt); break;
        case eGAME_STATE::Playing_NormalRegion_LastStage: _UpdateLastStage(dt); break;
        case eGAME_STATE::Next_BossRegion:
        case eGAME_STATE::Result: break;
        // The fight has no time limit: RemainStateTime grows here and holds the seconds fought,
        // while in the normal levels it is the time left.
        case eGAME_STATE::Playing_BossRegion:
            _AddPlayScaledTime(dt);
            RemainStateTime += dt;
            break;
        case eGAME_STATE::End_Clear: _UpdateEndClear(dt); break;
        default: assert_cs::def(EnumName(GameState)); break;
    }
}

// Called from the normal levels and the boss fight only, so the ready time, the region switch and
// the delay after the clear do not count as play time.
void UScene_Ingame::_AddPlayScaledTime(float dt) {
    if (UPlayerData* run = UPlayerData::Inst()) run->PlayScaledTime += dt;
}

void UScene_Ingame::_UpdateReady(float dt) {
    RemainStateTime -= dt;
    // With a ready time of 2 this first holds about 1.8 seconds in, and then on each frame until
    // the level starts. The flag is what limits the popup to one opening: it goes from 1 to 2 and
    // is saved before the popup opens.
    if (RemainStateTime < kTutorialLeadTime) {
        UGlobalData* global = UGlobalData::Inst();
        if (global && global->GetGlobalData().EnableTutorial_Start == 1) {
            global->GetGlobalData().EnableTutorial_Start = 2;
            global->SaveGlobalData();
            if (IStageScreens* screens = FStageLinks::Get().Screens) screens->OpenTutorialPopup();
        }
    }
    if (RemainStateTime <= 0) {
        // Arms the alarm for the first level. _UpdatePlaying arms it again at each timeout for the
        // level that follows.
        CurAlarmCount = static_cast<float>(AlarmSec);
        SetGameState(eGAME_STATE::Playing_NormalRegion);
        // Told last, when the first wave has been requested and the level timer is set.
        if (IStageScreens* screens = FStageLinks::Get().Screens) screens->OnStartGame();
    }
}

void UScene_Ingame::_UpdatePlaying(float dt) {
    _AddPlayScaledTime(dt);
    RemainStateTime -= dt;
    // Sounds once for each of the last AlarmSec seconds. With 3 it rings as the time left passes
    // 3, 2 and 1; the count then drops to 0 and is set to -1, because at 0 it would ring again on
    // the frame the level ends. Player needs no test, since Update returns early without a live
    // one.
    if (RemainStateTime <= CurAlarmCount) {
        if (USoundManager* sound = USoundManager::Inst())
            sound->PlaySound(sound->Sound_StageChangeAlarm, eSOUND_TYPE::Sound2D, &Player->transform());
        CurAlarmCount -= 1;
        if (CurAlarmCount < 0.5f) CurAlarmCount = -1;
    }
    if (RemainStateTime <= 0) {
        CurAlarmCount = static_cast<float>(AlarmSec);
        SetGameState(eGAME_STATE::Next_NormalRegion);
    }
}

// The last level has no alarm, and its timeout goes to the boss region without raising
// CurSpawnLevel.
void UScene_Ingame::_UpdateLastStage(float dt) {
    _AddPlayScaledTime(dt);
    RemainStateTime -= dt;
    if (RemainStateTime <= 0) SetGameState(eGAME_STATE::Next_BossRegion);
}

void UScene_Ingame::_UpdateEndClear(float dt) {
    RemainEventTime -= dt;
    if (RemainEventTime > 0) return;
    if (IStageHud* hud = FCharacterLinks::Get().Hud) hud->OpenResultPopup(true);
    // Leaving End_Clear at once keeps the popup from being opened again on the next frame, since
    // Update does nothing in Result.
    SetGameState(eGAME_STATE::Result);
}

// ---------------------------------------------------------------- model loading

qv::Routine UScene_Ingame::CO_LoadModel() {
    // Runs for the life of the stage. Each turn discards dead or vanished placeholders until it
    // has loaded one live one, so they cost no waiting time: a queue of dead, A, B loads A now and
    // B a turn later.
    for (;;) {
        while (!LoadModelQueue.empty()) {
            qv::Ref<UMonsterData> next = LoadModelQueue.front();
            // Taken off first, so the placeholder no longer counts as queued in
            // IsEnableMonsterSpawn while its model loads.
            LoadModelQueue.pop_front();
            if (next && next->IsLive()) {
                next->LoadModel();
                break;
            }
        }
        co_await qv::WaitSeconds{kLoadModelInterval};
    }
}

// ---------------------------------------------------------------- lists

void UScene_Ingame::AddMonsterData(UMonsterData* data) {
    if (!data) return;
    // One entry per placeholder: RemoveMonsterData erases a single match, so a duplicate would
    // stay behind.
    assert_cs::set(!Contains(MonsterDataList, data));
    MonsterDataList.emplace_back(data);
}

void UScene_Ingame::RemoveMonsterData(UMonsterData* data) {
    // The removal itself is the argument of the check, so dropping the check would drop the
    // removal too.
    assert_cs::set(Erase(MonsterDataList, data), "RemoveMonsterData : not listed");
}

void UScene_Ingame::InsertUMonster(UMonster* obj) {
    if (!obj) return;
    // Item boxes have their own list, which keeps them out of the nearest-monster queries and
    // stops their models from counting towards the monster cap.
    std::vector<qv::Ref<UMonster>>& list = IsItemBox(*obj) ? ItemBoxList : MonsterList;
    assert_cs::set(!Contains(list, obj));
    list.emplace_back(obj);
    _MonsterGrid.SetDirty();
}

void UScene_Ingame::RemoveUMonster(UMonster* obj, eCAUSE_DIE /*cause*/) {
    // Tries both lists instead of asking for the type. A monster in neither is passed over
    // quietly, as happens once _ClearNormalRegion has emptied them.
    if (Erase(MonsterList, obj) || Erase(ItemBoxList, obj)) _MonsterGrid.SetDirty();
}

void UScene_Ingame::InsertLoadModelQueue(UMonsterData* data) {
    if (data) LoadModelQueue.emplace_back(data);
}

namespace {
// Gives the list a type of its own, by which FGameContext::Get looks it up.
struct FWaitLoadModels {
    std::vector<qv::Ref<UMonsterData>> List;
};
}  // namespace

std::vector<qv::Ref<UMonsterData>>& UScene_Ingame::WaitLoadModelList() {
    return FGameContext::Get<FWaitLoadModels>().List;
}

void UScene_Ingame::InsertWaitLoadModelList(UMonsterData* data) {
    if (!data) return;
    assert_cs::set(!IsItemBox(*data));
    assert_cs::set(!Contains(WaitLoadModelList(), data));
    WaitLoadModelList().emplace_back(data);
}

void UScene_Ingame::RemoveWaitLoadModelList(UMonsterData* data) {
    // An empty list is no error: _ClearNormalRegion may have emptied it before a placeholder signs
    // off.
    if (WaitLoadModelList().empty()) return;
    assert_cs::set(Erase(WaitLoadModelList(), data), "RemoveWaitLoadModelList : not waiting");
}

void UScene_Ingame::_DropStaleWaiting() {
    std::erase_if(WaitLoadModelList(), [](const qv::Ref<UMonsterData>& r) { return !r; });
}

bool UScene_Ingame::IsEnableMonsterSpawn() const {
    // Queued placeholders count as if already loaded; otherwise a burst of spawns would pass the
    // cap before its models appear. With a cap of 20, 15 monsters and 5 queued refuse another
    // spawn, while 15 and 4 allow one.
    return static_cast<int>(MonsterList.size() + LoadModelQueue.size()) < MaxActiveMonsterCount;
}

bool UScene_Ingame::IsWaitLoadMonster() const { return !WaitLoadModelList().empty(); }

// ---------------------------------------------------------------- queries

UMonster* UScene_Ingame::FindMonster_ByDist(const qv::Transform& origin, float dist) {
    // No monster has a null address, so a null exception excludes none.
    return FindMonster_ByDist(origin, dist, nullptr);
}

UMonster* UScene_Ingame::FindMonster_ByDist(const qv::Transform& origin, float dist, const UMonster* except) {
    // SetDirty reports only changes of membership; the frame number is passed as well because
    // monsters also move between frames.
    _MonsterGrid.Refresh(MonsterList, qv::Time::frameCount());
    return _MonsterGrid.FindNearest(origin.position(), dist, [except](const UMonster& m) { return &m != except; });
}

UMonster* UScene_Ingame::FindMonster_ByDistAngle(const qv::Transform& origin, const qv::Vec3& forward, float dist,
                                                 float angle) {
    _MonsterGrid.Refresh(MonsterList, qv::Time::frameCount());
    const qv::Vec3 from = origin.position();
    // The angle is the full width of the cone: 90 accepts monsters up to 45 degrees to either side
    // of forward.
    const float halfAngle = angle * 0.5f;
    return _MonsterGrid.FindNearest(from, dist, [&](const UMonster& m) {
        return std::abs(FMath::GetIncludedDegree2D(forward, m.transform().position() - from)) <= halfAngle;
    });
}

void UScene_Ingame::AllMonsterModifiedMoveSpeed() {
    for (const qv::Ref<UMonster>& m : MonsterList) {
        if (!m) continue;
        // A new move speed refreshes the animation speed too, whereas the method below leaves the
        // navigation agent alone.
        m->ApplySpeed_NavAgent();
        m->OnModified_AnimationSpeed();
    }
}

void UScene_Ingame::AllMonsterModifiedAnimationSpeed() {
    for (const qv::Ref<UMonster>& m : MonsterList)
        if (m) m->OnModified_AnimationSpeed();
}

// ---------------------------------------------------------------- tuning values

float UScene_Ingame::GetPlanetLevel_HPRate() const {
    // Planet 1 gives exactly 1. With a growth of 0.1, planet 3 gives 1.2.
    return 1 + PlanetLevel_MonInc_HP * static_cast<float>(GetPlanetLevel() - 1);
}

float UScene_Ingame::GetPlanetLevel_AttackPowerRate() const {
    return 1 + PlanetLevel_MonInc_AtkPow * static_cast<float>(GetPlanetLevel() - 1);
}

int UScene_Ingame::GetPlanetMonsterGroupID(int monsterGroupID) const {
    const UTableManager* tables = UTableManager::Inst();
    if (PlanetMonsterGroupStep == 0 || !tables) return monsterGroupID;
    const int planetGroup = monsterGroupID + PlanetMonsterGroupStep * (GetPlanetLevel() - 1);
    // With a step of 100, group 5 on planet 3 becomes 205. If the table lacks it, the result is 5
    // itself, not planet 2's 105.
    return tables->MonsterGroup.IsData(planetGroup) ? planetGroup : monsterGroupID;
}

std::int64_t UScene_Ingame::GetFirstPlanetClear_Gold(int planetLevel) const {
    // With the defaults, planet 1 pays 1000 and planet 3 pays 1000 x (1 + 0.5 x 2) = 2000. The sum
    // is done in float, so results above about 16.7 million can be off by a few units.
    const float gold = static_cast<float>(FirstPlanetClear_Gold) *
                       (1 + FirstPlanetClear_GoldRate * static_cast<float>(planetLevel - 1));
    return FMath::RoundToInt64(gold);
}

std::int64_t UScene_Ingame::GetFirstPlanetClear_Cristal(int planetLevel) const {
    // Same linear growth as the gold, from its own base and rate: the defaults give 1500 on planet
    // 2.
    const float cristal = static_cast<float>(FirstPlanetClear_Cristal) *
                          (1 + FirstPlanetClear_CristalRate * static_cast<float>(planetLevel - 1));
    return FMath::RoundToInt64(cristal);
}
