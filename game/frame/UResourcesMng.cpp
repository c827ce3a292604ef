/*
 * Hands out templates by path and makes objects from them, either through the ObjectDic cache or
 * past it for templates needed once. It also answers whether a template's root carries a
 * component, and draws random values from the orb ranges. The work that involves actors lies in
 * _Part, which is made when this manager registers, updated once a frame and dropped when the
 * manager is destroyed.
 */
#include "game/frame/UResourcesMng.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Random.h"
#include "engine/core/StringHash.h"
#include "game/frame/FFrameLinks.h"

// The strings are the registry's names for the fields; the defaults in the header hold for a field
// that is not set.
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

// Takes x as the lower and y as the upper bound: {0.3, 0.6} gives a value between 0.3 and 0.6.
float Draw(const qv::Vec2& range) { return qv::Random::Range(range.x, range.y); }

// Looks at one node and not at its children. A node that is itself made from a template also has
// that template's root components, so the search follows templatePath inwards until it finds the
// name or the path is empty. A nested template that fails to load counts as not having the
// component.
bool NodeHasComponent(const qv::TemplateNode& node, std::string_view typeName) {
    for (const qv::TemplateNode::ComponentEntry& entry : node.components)
        if (entry.type == typeName) return true;
    if (node.templatePath.empty()) return false;
    const std::shared_ptr<const qv::Template> inner = qv::Resources::LoadTemplate(node.templatePath);
    return inner && NodeHasComponent(inner->root(), typeName);
}

}  // namespace

// Defined here and not in the header, because destroying _Part needs the full type of
// IResourcesPart, which the header only declares.
UResourcesMng::UResourcesMng() = default;
UResourcesMng::~UResourcesMng() = default;

// Called by USingleton on registration, which can be earlier than Awake when Inst() finds the
// manager first. Without an installed maker _Part stays null and Update does nothing.
void UResourcesMng::_ResetInstance() {
    if (auto make = FFrameLinks::Get().MakeResourcesPart) _Part = make(*this);
}

// The part was given a reference to this manager, so it goes first, while the manager is still
// whole.
void UResourcesMng::OnDestroy() { _Part.reset(); }

void UResourcesMng::Update() {
    if (_Part) _Part->Update();
}

// ---- templates ----

std::shared_ptr<const qv::Template> UResourcesMng::GetPrefab(std::string_view path) {
    // The cache is keyed by the hash, not by the path text, so one template must be asked for with
    // the same spelling each time to be found again.
    const std::int32_t key = qv::StringHash(path);
    if (auto it = ObjectDic.find(key); it != ObjectDic.end()) return it->second;
    std::shared_ptr<const qv::Template> tmpl = qv::Resources::LoadTemplate(path);
    // A failed load is not remembered; the next call with that path tries again.
    if (tmpl) ObjectDic.emplace(key, tmpl);
    return tmpl;
}

// The cached template is shared and const; each call makes a separate object from it.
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
    // The local pointer keeps the template alive until the instance is made; this manager holds on
    // to nothing afterwards.
    return qv::Resources::Instantiate(*tmpl);
}

// Turns the C++ type into its registered name and compares names. A type that is not registered
// gives false, and so does a base class of the component, since the name must match exactly.
bool UResourcesMng::HasComponent(const qv::Template& tmpl, const std::type_info& type) {
    const qv::TypeInfo* info = qv::TypeRegistry::Find(std::type_index(type));
    return info && NodeHasComponent(tmpl.root(), info->name);
}

bool UResourcesMng::HasComponent(const qv::Template& tmpl, std::string_view typeName) {
    return NodeHasComponent(tmpl.root(), typeName);
}

// ---- experience orbs ----

float UResourcesMng::GetOrbDistance() const { return Draw(TwinOrbDistance); }
// Each call draws anew, so a caller that needs an orb's value twice has to keep it.
float UResourcesMng::GetOrbTime_Push() const { return Draw(TwinOrbTime_Push); }
float UResourcesMng::GetOrbTime_Stop() const { return Draw(TwinOrbTime_Stop); }
float UResourcesMng::GetOrbTime_Pull() const { return Draw(TwinOrbTime_Pull); }
