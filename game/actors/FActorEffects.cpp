/*
 * Spawns effects and experience orbs for the actors out of the resource manager's templates and
 * tuning values. An installer registers the factory that makes this part for a manager, and the
 * part then publishes itself as the Effects link in FActorLinks. Effects are either spawned at
 * once through SpawnEffect or queued and handed back to their actor by Update, one entry a call.
 * The queue itself belongs to the manager, as do the prefab paths.
 */
#include "game/actors/FActorEffects.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/actors/FCombatLinks.h"
#include "game/actors/UCharacter.h"
#include "game/actors/UEffect.h"
#include "game/actors/UObject.h"
#include "game/frame/UResourcesMng.h"
#include "game/frame/assert_cs.h"

namespace {

float Draw(const qv::Vec2& range) { return qv::Random::Range(range.x, range.y); }

// Runs during static initialisation, so the factory is known before any context needs it. The
// variable exists only to trigger the call, and nothing reads it.
[[maybe_unused]] const bool kInstalled = FGameContext::AddInstaller([](FGameContext& context) {
    context.Part<FFrameLinks>().MakeResourcesPart = [](UResourcesMng& owner) -> std::unique_ptr<IResourcesPart> {
        return std::make_unique<FActorEffects>(owner);
    };
});

}  // namespace

FActorEffects::FActorEffects(UResourcesMng& owner) : _Owner(owner) { FActorLinks::Get().Effects = this; }

FActorEffects::~FActorEffects() {
    // The link is cleared only while it still points here, so a newer instance that has replaced
    // this one stays installed.
    if (FActorLinks::Get().Effects == this) FActorLinks::Get().Effects = nullptr;
}

// ---- the actors' effect link ----

std::string FActorEffects::Prefab_HitEffect() { return _Owner.Prefab_HitEffect; }
std::string FActorEffects::Prefab_HitWallEffect() { return _Owner.Prefab_HitWallEffect; }
std::string FActorEffects::Prefab_MissText() { return _Owner.Prefab_MissText; }
std::string FActorEffects::Prefab_Critical() { return _Owner.Prefab_Critical; }
std::string FActorEffects::Prefab_HeadShotText() { return _Owner.Prefab_HeadShotText; }
qv::MaterialRef FActorEffects::Material_White() { return _Owner.Material_White; }

void FActorEffects::StopEffect(qv::GameObject& effect) {
    if (auto* component = effect.GetComponent<UEffect>()) component->SetStopPS();
}

// ---- effects ----

qv::GameObject* FActorEffects::SpawnEffect(UObject& actor, std::string_view path) {
    qv::GameObject* object = _Owner.LoadObject(path);
    if (!object) return nullptr;
    auto* effect = object->GetComponent<UEffect>();
    if (!effect) {
        assert_cs::set(false, std::string(path) + " 에 UEffect 가 존재하지 않습니다.");
        // The object is already loaded at this point, so it is destroyed rather than left behind
        // without a UEffect to control it.
        qv::GameObject::Destroy(object);
        return nullptr;
    }
    _SettingEffect(actor, *effect);
    return object;
}

void FActorEffects::_SettingEffect(UObject& actor, UEffect& effect) {
    qv::Transform& tr = effect.transform();
    const qv::Transform& at = actor.transform();
    // The template's own position and rotation act as an offset: the position is added to the
    // actor's effect location, and the rotation is applied on top of the actor's.
    tr.SetPositionAndRotation(tr.position() + actor.GetLocation(effect.EffectLocation), at.rotation() * tr.rotation());
    if (effect.AttachToCharacter) {
        tr.SetParent(&actor.transform(), true);
    } else if (IActorStage* stage = FActorLinks::Get().Stage) {
        tr.SetParent(stage->GetEffectRoot(), true);
    }
    if (effect.UseCharacterEffectScale) tr.SetLocalScale(tr.localScale() * actor.GetEffectScale());
    // An actor that is not a character passes null here.
    effect.Init_ByCharacter(dynamic_cast<UCharacter*>(&actor));
}

void FActorEffects::InsertEffectQueue(UObject* obj, std::string prefab) {
    _Owner.EffectQueue.push_back({std::move(prefab), qv::Ref<UObject>(obj)});
}

void FActorEffects::Update() {
    std::deque<UResourcesMng::FEffectQueue>& queue = _Owner.EffectQueue;
    if (queue.empty()) return;
    // The entry is taken out before it is played, so OnEffect may queue further effects without
    // disturbing it. An entry whose actor is gone is dropped and still uses up this call.
    UResourcesMng::FEffectQueue entry = std::move(queue.front());
    queue.pop_front();
    if (entry.Object && entry.Object->IsLive()) entry.Object->OnEffect(entry.Prefab);
}

// ---- experience orbs ----

void FActorEffects::CreateOrb_Exp(const qv::Vec3& origin, const qv::Vec3& dir, int exp) {
    const UResourcesMng& tuning = _Owner;
    if (tuning.OrbExp_L_Value <= 0 || tuning.OrbExp_M_Value <= 0) {
        assert_cs::set(false, "CreateOrb_Exp : the large and medium orb values must be above 0");
        return;
    }
    // Splits the amount greedily, largest orbs first. With large worth 10 and medium worth 5, 27
    // gives two large, one medium and a rest of 2, which means two small orbs. Zero or less
    // creates none.
    const int large = exp / tuning.OrbExp_L_Value;
    int rest = exp - large * tuning.OrbExp_L_Value;
    const int medium = rest / tuning.OrbExp_M_Value;
    rest -= medium * tuning.OrbExp_M_Value;
    for (int i = 0; i < large; ++i) _CreateOrb(origin, dir, tuning.OrbExp_L_Scale, tuning.OrbExp_L_Value);
    for (int i = 0; i < medium; ++i) _CreateOrb(origin, dir, tuning.OrbExp_M_Scale, tuning.OrbExp_M_Value);
    for (int i = 0; i < rest; ++i) _CreateOrb(origin, dir, tuning.OrbExp_S_Scale, tuning.OrbExp_S_Value);
}

void FActorEffects::_CreateOrb(const qv::Vec3& origin, const qv::Vec3& dir, float scale, int worth) {
    qv::GameObject* orb = _Owner.LoadObject(_Owner.Prefab_OrbExp);
    if (!orb) return;
    qv::Transform& tr = orb->transform();
    if (IActorStage* stage = FActorLinks::Get().Stage) tr.SetParent(stage->GetEffectRoot(), false);
    tr.SetPosition(origin);
    tr.SetLocalScale(qv::Vec3{scale, scale, scale});
    // The angles are drawn anew for each orb, so orbs from one call fly apart although they share
    // an origin and direction.
    const qv::Quat scatter = qv::EulerDegrees(0, Draw(_Owner.TwinOrbAngle_X), Draw(_Owner.TwinOrbAngle_Y));
    if (IOrbs* orbs = FCombatLinks::Get().Orbs) orbs->InitOrb(*orb, scatter * dir, worth);
}
