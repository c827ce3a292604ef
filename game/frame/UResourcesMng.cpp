#include "game/frame/UResourcesMng.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Random.h"
#include "engine/core/StringHash.h"
#include "game/actors/FActorLinks.h"
#include "game/actors/FCombatLinks.h"
#include "game/actors/UCharacter.h"
#include "game/actors/UObject.h"
#include "game/frame/UEffect.h"

QV_COMPONENT(UResourcesMng) {
    t.Field("Icon_BuffPositiveBG", &UResourcesMng::Icon_BuffPositiveBG)
        .Field("Icon_BuffNegativeBG", &UResourcesMng::Icon_BuffNegativeBG)
        .Field("Prefab_SpawnEffect", &UResourcesMng::Prefab_SpawnEffect)
        .Field("Prefab_DisappearEffect", &UResourcesMng::Prefab_DisappearEffect)
        .Field("Prefab_DieEffect", &UResourcesMng::Prefab_DieEffect)
        .Field("Prefab_MonsterLevelUpText", &UResourcesMng::Prefab_MonsterLevelUpText)
        .Field("Prefab_ItemBoxEatEffect", &UResourcesMng::Prefab_ItemBoxEatEffect)
        .Field("Prefab_HitEffect", &UResourcesMng::Prefab_HitEffect)
        .Field("Prefab_HitWallEffect", &UResourcesMng::Prefab_HitWallEffect)
        .Field("Prefab_MissText", &UResourcesMng::Prefab_MissText)
        .Field("Prefab_Critical", &UResourcesMng::Prefab_Critical)
        .Field("Prefab_HeadShotText", &UResourcesMng::Prefab_HeadShotText)
        .Field("Material_White", &UResourcesMng::Material_White)
        .Field("UseOrbExp", &UResourcesMng::UseOrbExp)
        .Field("TwinOrbDistance", &UResourcesMng::TwinOrbDistance)
        .Field("TwinOrbTime_Push", &UResourcesMng::TwinOrbTime_Push)
        .Field("TwinOrbTime_Stop", &UResourcesMng::TwinOrbTime_Stop)
        .Field("TwinOrbTime_Pull", &UResourcesMng::TwinOrbTime_Pull)
        .Field("TwinOrbAngle_X", &UResourcesMng::TwinOrbAngle_X)
        .Field("TwinOrbAngle_Y", &UResourcesMng::TwinOrbAngle_Y)
        .Field("Prefab_OrbExp", &UResourcesMng::Prefab_OrbExp)
        .Field("Prefab_OrbExpGainEffect", &UResourcesMng::Prefab_OrbExpGainEffect)
        .Field("OrbGravity", &UResourcesMng::OrbGravity)
        .Field("OrbEraseExp", &UResourcesMng::OrbEraseExp)
        .Field("OrbExp_S_Value", &UResourcesMng::OrbExp_S_Value)
        .Field("OrbExp_S_Scale", &UResourcesMng::OrbExp_S_Scale)
        .Field("OrbExp_M_Value", &UResourcesMng::OrbExp_M_Value)
        .Field("OrbExp_M_Scale", &UResourcesMng::OrbExp_M_Scale)
        .Field("OrbExp_L_Value", &UResourcesMng::OrbExp_L_Value)
        .Field("OrbExp_L_Scale", &UResourcesMng::OrbExp_L_Scale);
}

namespace {

// What the actors ask of the resource manager: the shared effects and effect spawning.
class FEffectsLink : public IActorEffects {
public:
    explicit FEffectsLink(UResourcesMng& owner) : _Owner(owner) {}
    std::string Prefab_HitEffect() override { return _Owner.Prefab_HitEffect; }
    std::string Prefab_HitWallEffect() override { return _Owner.Prefab_HitWallEffect; }
    std::string Prefab_MissText() override { return _Owner.Prefab_MissText; }
    std::string Prefab_Critical() override { return _Owner.Prefab_Critical; }
    std::string Prefab_HeadShotText() override { return _Owner.Prefab_HeadShotText; }
    qv::MaterialRef Material_White() override { return _Owner.Material_White; }
    qv::GameObject* SpawnEffect(UObject& actor, std::string_view path) override {
        UEffect* effect = _Owner.SpawnEffect(actor, path);
        return effect ? &effect->gameObject() : nullptr;
    }
    void StopEffect(qv::GameObject& effect) override {
        if (auto* component = effect.GetComponent<UEffect>()) component->SetStopPS();
    }

private:
    UResourcesMng& _Owner;
};

float Draw(const qv::Vec2& range) { return qv::Random::Range(range.x, range.y); }

bool NodeHasComponent(const qv::TemplateNode& node, std::string_view typeName) {
    for (const qv::TemplateNode::ComponentSpec& entry : node.components)
        if (entry.type == typeName) return true;
    if (node.templatePath.empty()) return false;
    const std::shared_ptr<const qv::Template> inner = qv::Resources::LoadTemplate(node.templatePath);
    return inner && NodeHasComponent(inner->root(), typeName);
}

}  // namespace

UResourcesMng::UResourcesMng() : _EffectsLink(std::make_unique<FEffectsLink>(*this)) {}

UResourcesMng::~UResourcesMng() {
    if (FActorLinks::Get().Effects == _EffectsLink.get()) FActorLinks::Get().Effects = nullptr;
}

void UResourcesMng::_ResetInstance() { FActorLinks::Get().Effects = _EffectsLink.get(); }

void UResourcesMng::OnDestroy() {
    if (FActorLinks::Get().Effects == _EffectsLink.get()) FActorLinks::Get().Effects = nullptr;
}

// ---- templates ----

std::shared_ptr<const qv::Template> UResourcesMng::GetPrefab(std::string_view path) {
    const std::int32_t key = qv::StringHash(path);
    if (auto it = ObjectDic.find(key); it != ObjectDic.end()) return it->second;
    std::shared_ptr<const qv::Template> tmpl = qv::Resources::LoadTemplate(path);
    if (tmpl) ObjectDic.emplace(key, tmpl);
    return tmpl;
}

qv::GameObject* UResourcesMng::LoadObject(std::string_view path) {
    const std::shared_ptr<const qv::Template> tmpl = GetPrefab(path);
    if (!tmpl) {
        assert_cs::set(false, "경로 잘못 : " + std::string(path));
        return nullptr;
    }
    return qv::Resources::Instantiate(*tmpl);
}

std::shared_ptr<const qv::Template> UResourcesMng::GetTransientPrefab(std::string_view path) {
    return qv::Resources::LoadTemplate(path);
}

qv::GameObject* UResourcesMng::LoadObject_Transient(std::string_view path) {
    const std::shared_ptr<const qv::Template> tmpl = GetTransientPrefab(path);
    if (!tmpl) {
        assert_cs::set(false, "경로 잘못 : " + std::string(path));
        return nullptr;
    }
    return qv::Resources::Instantiate(*tmpl);
}

bool UResourcesMng::HasComponent(const qv::Template& tmpl, const std::type_info& type) {
    const qv::TypeInfo* info = qv::TypeRegistry::Find(std::type_index(type));
    return info && NodeHasComponent(tmpl.root(), info->name);
}

bool UResourcesMng::HasComponent(const qv::Template& tmpl, std::string_view typeName) {
    return NodeHasComponent(tmpl.root(), typeName);
}

// ---- effects ----

UEffect* UResourcesMng::SpawnEffect(UObject& actor, std::string_view path) {
    qv::GameObject* object = LoadObject(path);
    if (!object) return nullptr;
    auto* effect = object->GetComponent<UEffect>();
    if (!effect) {
        assert_cs::set(false, std::string(path) + " 에 UEffect 가 존재하지 않습니다.");
        qv::GameObject::Destroy(object);
        return nullptr;
    }
    _SettingEffect(actor, *effect);
    return effect;
}

void UResourcesMng::_SettingEffect(UObject& actor, UEffect& effect) {
    qv::Transform& tr = effect.transform();
    const qv::Transform& at = actor.transform();
    tr.SetPositionAndRotation(tr.position() + actor.GetLocation(effect.EffectLocation), at.rotation() * tr.rotation());
    if (effect.AttachToCharacter) {
        tr.SetParent(&actor.transform(), true);
    } else if (IActorStage* stage = FActorLinks::Get().Stage) {
        tr.SetParent(stage->GetEffectRoot(), true);
    }
    if (effect.UseCharacterEffectScale) tr.SetLocalScale(tr.localScale() * actor.GetEffectScale());
    effect.Init_ByCharacter(dynamic_cast<UCharacter*>(&actor));
}

void UResourcesMng::InsertEffectQueue(UObject* obj, std::string prefab) {
    EffectQueue.push_back({std::move(prefab), qv::Ref<UObject>(obj)});
}

void UResourcesMng::Update() {
    if (EffectQueue.empty()) return;
    FEffectQueue entry = std::move(EffectQueue.front());
    EffectQueue.pop_front();
    if (entry.Object && entry.Object->IsLive()) entry.Object->OnEffect(entry.Prefab);
}

// ---- experience orbs ----

void UResourcesMng::CreateOrb_Exp(const qv::Vec3& origin, const qv::Vec3& dir, int exp) {
    if (OrbExp_L_Value <= 0 || OrbExp_M_Value <= 0) {
        assert_cs::set(false, "CreateOrb_Exp : the large and medium orb values must be above 0");
        return;
    }
    const int large = exp / OrbExp_L_Value;
    int rest = exp - large * OrbExp_L_Value;
    const int medium = rest / OrbExp_M_Value;
    rest -= medium * OrbExp_M_Value;
    for (int i = 0; i < large; ++i) _CreateOrb(origin, dir, OrbExp_L_Scale, OrbExp_L_Value);
    for (int i = 0; i < medium; ++i) _CreateOrb(origin, dir, OrbExp_M_Scale, OrbExp_M_Value);
    for (int i = 0; i < rest; ++i) _CreateOrb(origin, dir, OrbExp_S_Scale, OrbExp_S_Value);
}

void UResourcesMng::_CreateOrb(const qv::Vec3& origin, const qv::Vec3& dir, float scale, int worth) {
    qv::GameObject* orb = LoadObject(Prefab_OrbExp);
    if (!orb) return;
    qv::Transform& tr = orb->transform();
    if (IActorStage* stage = FActorLinks::Get().Stage) tr.SetParent(stage->GetEffectRoot(), false);
    tr.SetPosition(origin);
    tr.SetLocalScale(qv::Vec3{scale, scale, scale});
    const qv::Quat scatter = qv::EulerDegrees(0, Draw(TwinOrbAngle_X), Draw(TwinOrbAngle_Y));
    if (IOrbs* orbs = FCombatLinks::Get().Orbs) orbs->InitOrb(*orb, scatter * dir, worth);
}

float UResourcesMng::GetOrbDistance() const { return Draw(TwinOrbDistance); }
float UResourcesMng::GetOrbTime_Push() const { return Draw(TwinOrbTime_Push); }
float UResourcesMng::GetOrbTime_Stop() const { return Draw(TwinOrbTime_Stop); }
float UResourcesMng::GetOrbTime_Pull() const { return Draw(TwinOrbTime_Pull); }
