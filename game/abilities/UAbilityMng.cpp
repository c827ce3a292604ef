/*
 * Runs the player's abilities: a weighted pool supplies offers of three, AddAbility builds an
 * ability from its template and files it under the events its flags name, and shots, new
 * projectiles and hits are passed on to those lists. Start fills the pool and registers the
 * manager in FCombatLinks, so it comes before any offer. A pick made from an offer lowers the
 * pool's count for that ability. _ShotDamageRate ties the shot path to OnCreatedRemoteActor: it
 * differs from 1 only while a repeated shot is being fired.
 */
#include "game/abilities/UAbilityMng.h"

#include <algorithm>
#include <string>

#include "engine/assets/Template.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "game/abilities/UAbilityBase.h"
#include "game/actors/FActorLinks.h"
#include "game/actors/UPlayer.h"
#include "game/frame/FFunc.h"
#include "game/frame/UProjectMng.h"
#include "game/frame/UResourcesMng.h"
#include "game/frame/assert_cs.h"
#include "game/stage/FRemoteActorFactory.h"
#include "game/stage/URemoteActor.h"
#include "game/tables/UTableManager.h"

QV_COMPONENT(UAbilityMng) { t.Field("AbilitySelectBuffID", &UAbilityMng::AbilitySelectBuffID); }

namespace {
constexpr const char* kAbilityFolder = "InGame/Ability/Prefab/";
// Piercing and bouncing exclude each other: using up either takes a pick of the other.
constexpr int kPiercingID = 1001;
constexpr int kReflexID = 1027;

// The project manager's scene type decides; without a project manager the active scene's name is
// looked up instead.
bool IsIngameScene() {
    if (const UProjectMng* project = UProjectMng::Inst()) return project->GetSceneType() == eSCENE_TYPE::Ingame;
    return UProjectMng::_FindSceneType(qv::Engine::Get().scenes().activeScene().name()) == eSCENE_TYPE::Ingame;
}

// The value a projectile template gives Ability_AddShot; the projectile's own default when it sets none.
bool ReadAbilityAddShot(const qv::TemplateNode& root, int depth = 0) {
    for (const qv::TemplateNode::ComponentEntry& component : root.components) {
        if (component.type != "URemoteActor") continue;
        for (const auto& [name, value] : component.fields)
            if (name == "Ability_AddShot" && value.kind == qv::FieldValue::Kind::Bool) return value.boolean;
    }
    // A template without its own value takes it from the template it is built on, so the outermost
    // setting wins. The depth limit ends a chain that loops back on itself: after eight nested
    // loads the default applies.
    if (!root.templatePath.empty() && depth < 8)
        if (auto inner = qv::Resources::LoadTemplate(root.templatePath))
            return ReadAbilityAddShot(inner->root(), depth + 1);
    return true;  // the projectile's own default
}

void EraseRef(std::vector<qv::Ref<UAbilityBase>>& list, const UAbilityBase* ability) {
    auto it = std::find_if(list.begin(), list.end(),
                           [ability](const qv::Ref<UAbilityBase>& r) { return r.get() == ability; });
    assert_cs::set(it != list.end());
    if (it != list.end()) list.erase(it);
}
}  // namespace

// ---- life ----

void UAbilityMng::Start() {
    // In other scenes Player stays empty, the pool stays empty and nothing is registered.
    if (!IsIngameScene()) return;
    UPlayer* player = nullptr;
    if (IActorStage* stage = FActorLinks::Get().Stage) player = dynamic_cast<UPlayer*>(stage->GetPlayer());
    // Without a stage, or when its player is not a UPlayer, the player is looked for up the object
    // hierarchy.
    if (!player) player = gameObject().GetComponentInParent<UPlayer>();
    Player = qv::Ref<UPlayer>(player);
    _InitAbilityShuffle();
    FCombatLinks::Get().Abilities = this;
}

void UAbilityMng::OnDestroy() {
    // Another manager may have registered since; its entry must survive this one's end.
    if (FCombatLinks::Get().Abilities == this) FCombatLinks::Get().Abilities = nullptr;
}

// ---- the offer pool ----

void UAbilityMng::_InitAbilityShuffle() {
    assert_cs::set(AbilityShuffleList.empty());
    AbilityShuffleList.clear();
    const UTableManager* tables = UTableManager::Inst();
    if (!tables) return;
    // Rows with no allowed count or no weight never enter the pool, so every weight in the draw is
    // positive.
    for (const auto& [id, row] : tables->Ability.Data)
        if (row.MaxHaveCount > 0 && row.ShuffleProp > 0)
            AbilityShuffleList.push_back({row.ID, row.ShuffleProp, row.MaxHaveCount, false});
}

int UAbilityMng::_GetSingleAbilityShuffle() {
    int total = 0;
    for (const FAbilityShuffle& entry : AbilityShuffleList)
        if (!entry.Selected) total += entry.ShuffleProp;
    // Weighted draw: the roll walks down the unselected entries until it falls below 0. With
    // weights 10, 30 and 60 a roll of 35 becomes 25, then -5, so the second entry wins. Marking it
    // Selected takes its weight out of the next total.
    if (total > 0) {
        int r = qv::Random::Range(0, total);
        for (FAbilityShuffle& entry : AbilityShuffleList) {
            if (entry.Selected) continue;
            r -= entry.ShuffleProp;
            if (r < 0) {
                entry.Selected = true;
                return entry.ID;
            }
        }
    }
    assert_cs::set(false, "뽑을 수 있는 어빌리티가 없습니다.");
    // 0 stands for "no offer"; callers have to expect it when fewer entries remain than draws.
    return 0;
}

void UAbilityMng::GetMultyAbilityShuffle(int& id_0, int& id_1, int& id_2) {
    // The marks are cleared once per offer, not per draw; that is what keeps the three IDs
    // different.
    for (FAbilityShuffle& entry : AbilityShuffleList) entry.Selected = false;
    id_0 = _GetSingleAbilityShuffle();
    id_1 = _GetSingleAbilityShuffle();
    id_2 = _GetSingleAbilityShuffle();
    // A dried-up pool already reported each missing offer.
    auto distinct = [](int a, int b) { return a == 0 || a != b; };
    assert_cs::set(distinct(id_0, id_1) && distinct(id_0, id_2) && distinct(id_1, id_2));
}

bool UAbilityMng::_UseOnePick(int id) {
    auto it = std::find_if(AbilityShuffleList.begin(), AbilityShuffleList.end(),
                           [id](const FAbilityShuffle& e) { return e.ID == id; });
    if (it == AbilityShuffleList.end()) return false;
    // A count of 2 drops to 1 and the entry stays; the next pick brings it to 0 and removes it.
    if (--it->RemainCount > 0) return false;
    AbilityShuffleList.erase(it);
    return true;
}

void UAbilityMng::_UsedAbilityShuffle(const FTable_Ability::INFO& row) {
    assert_cs::set(row.ShuffleProp > 0);
    if (!_UseOnePick(row.ID)) return;
    // The partner loses one pick only when this ability has just run out. Calling _UseOnePick
    // directly keeps the partner's own exhaustion from coming back to this one.
    if (row.ID == kPiercingID) _UseOnePick(kReflexID);
    if (row.ID == kReflexID) _UseOnePick(kPiercingID);
}

// ---- gaining and losing abilities ----

UAbilityBase* UAbilityMng::AddAbility(eADD_CAUSE cause, int abilityID) {
    const UTableManager* tables = UTableManager::Inst();
    const FTable_Ability::INFO* row = tables ? tables->Ability.Get(abilityID) : nullptr;
    if (!row) return nullptr;
    const std::string path = kAbilityFolder + row->AbilityPrefab;
    qv::GameObject* object = UResourcesMng::LoadObject_Transient(path);
    if (!object) return nullptr;
    auto* ability = object->GetComponent<UAbilityBase>();
    if (!ability) {
        assert_cs::set(false, path + " : UAbilityBase 가 없습니다.");
        qv::GameObject::Destroy(object);
        return nullptr;
    }
    object->transform().SetParent(&transform(), false);

    // Possession comes before the flags and IsTransient are read, so whatever OnPossess changes in
    // them still counts.
    ability->OnPossess(*this, cause, *row);
    const bool transient = ability->IsTransient();
    const qv::Ref<UAbilityBase> ref(ability);
    // The entry keeps its own copy of the row and the transient mark, which stay valid after the
    // ability's object is gone.
    Total_AbilityList.push_back({ref, *row, cause, transient});
    if (ability->Mng_Shot) Mng_ShotList.push_back(ref);
    if (ability->Mng_RemoteActor) Mng_RemoteActorList.push_back(ref);
    if (ability->Mng_Hit) Mng_HitList.push_back(ref);
    // Abilities lent by a buff leave the offer pool untouched.
    if (cause == eADD_CAUSE::ShuffleSelectAbility) _UsedAbilityShuffle(*row);
    // Destruction waits until the ability is no longer needed here. For a transient kind the
    // returned pointer belongs to an object already given to Destroy, so callers must not hold on
    // to it.
    if (transient) qv::GameObject::Destroy(object);
    return ability;
}

void UAbilityMng::RemoveAbility(eADD_CAUSE cause, int abilityID) {
    // Searches from the newest entry back, so of several equal abilities the last gained goes
    // first. The cause must match too: a buff that ends cannot take away the same ability picked
    // from an offer.
    for (auto it = Total_AbilityList.rbegin(); it != Total_AbilityList.rend(); ++it) {
        if (it->AddCause != cause || it->TableInfo.ID != abilityID) continue;
        assert_cs::set(!it->Transient, "일회성 어빌리티는 제거할 수 없습니다. ID = " + std::to_string(abilityID));
        // Read before the erase, which invalidates the iterator.
        UAbilityBase* ability = it->Ability.get();
        // A reverse iterator's base() points one past its element, hence the step: for index 2,
        // base() gives 3 and std::next(it).base() gives 2.
        Total_AbilityList.erase(std::next(it).base());
        if (!ability) return;
        if (ability->Mng_Shot) EraseRef(Mng_ShotList, ability);
        if (ability->Mng_RemoteActor) EraseRef(Mng_RemoteActorList, ability);
        if (ability->Mng_Hit) EraseRef(Mng_HitList, ability);
        // With the override cleared, OnNormalShot goes back to firing the plain projectile.
        if (MainShotOverride.get() == ability) MainShotOverride = {};
        qv::GameObject::Destroy(&ability->gameObject());
        return;
    }
    assert_cs::set(false, "보유하지 않은 어빌리티 제거 : " + std::to_string(abilityID));
}

void UAbilityMng::SetMainShotOverride(UAbilityBase* ability) {
    assert_cs::set(!MainShotOverride, "MainShotOverride 가 이미 있습니다.");
    MainShotOverride = qv::Ref<UAbilityBase>(ability);
}

void UAbilityMng::SetMultiShot(float delay, float damageRate) {
    assert_cs::set(MultiShotDelay == 0, "MultiShotDelay 가 이미 있습니다.");
    MultiShotDelay = delay;
    MultiShotDamageRate = damageRate;
}

// ---- the shot, projectile and hit paths ----

bool UAbilityMng::_IsAbilityShot(int remoteActorID) {
    const std::shared_ptr<const qv::Template> prefab = FRemoteActorFactory::GetRemoteActorPrefab(remoteActorID);
    assert_cs::set(prefab != nullptr, "RemoteActor 프리팹 없음 : " + std::to_string(remoteActorID));
    return prefab && ReadAbilityAddShot(prefab->root());
}

void UAbilityMng::OnNormalShot(int remoteActorID, bool useMultiShot) {
    UPlayer* player = Player.get();
    assert_cs::set(player, "AbilityMng 의 Player 가 없습니다.");
    if (!player) return;
    const bool abilityShot = _IsAbilityShot(remoteActorID);
    // The plain projectile is left out only when an override replaces it. A projectile that takes
    // no shot abilities is fired plainly even while an override is set, and the method ends there.
    if (!abilityShot || !MainShotOverride)
        FRemoteActorFactory::CreateRemoteActor(remoteActorID, player, player, player->GetAttackTarget());
    if (!abilityShot) return;
    if (MainShotOverride) MainShotOverride->OnMainShot(remoteActorID);
    // Indexing with the size read on each pass tolerates a handler that gains an ability:
    // push_back may move the storage and would invalidate a range-for's iterators.
    for (std::size_t i = 0; i < Mng_ShotList.size(); ++i)
        if (UAbilityBase* ability = Mng_ShotList[i].get()) ability->OnShot(remoteActorID);
    // The repeat passes false for useMultiShot; otherwise each repeat would schedule another
    // without end.
    if (useMultiShot && MultiShotDelay != 0) StartRoutine(CO_MultiShotDelay(remoteActorID));
}

qv::Routine UAbilityMng::CO_MultiShotDelay(int remoteActorID) {
    co_await qv::WaitSeconds{MultiShotDelay};
    // Set after the wait and reset right after the call, with no suspension between, so normal
    // shots fired during the delay keep a rate of 1. The repeat runs the whole shot path again,
    // override and shot abilities included.
    _ShotDamageRate = MultiShotDamageRate;
    OnNormalShot(remoteActorID, false);
    _ShotDamageRate = 1;
}

void UAbilityMng::OnCreatedRemoteActor(URemoteActor& remote) {
    // Applied ahead of the check, so projectiles that take no attached effects are scaled too: a
    // DamageRate of 1 in a repeat at 0.5 becomes 0.5.
    remote.DamageRate *= _ShotDamageRate;
    if (!remote.Ability_AttachedEffect) return;
    for (std::size_t i = 0; i < Mng_RemoteActorList.size(); ++i)
        if (UAbilityBase* ability = Mng_RemoteActorList[i].get()) ability->OnCreatedRemoteActor(remote);
}

void UAbilityMng::OnHit(UCharacter& target) {
    for (std::size_t i = 0; i < Mng_HitList.size(); ++i)
        if (UAbilityBase* ability = Mng_HitList[i].get()) ability->OnHit(target);
}
