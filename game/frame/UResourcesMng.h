#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>

#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "game/frame/USingleton.h"
#include "game/frame/assert_cs.h"

class IResourcesPart;
class UObject;

// Loads templates, pictures and texts by resource path, keeps the templates used many times per stage in
// a cache, spreads queued effect spawns over frames (one per frame) and scatters experience orbs. Holds
// the shared effect templates and the orb tuning values. Placing effects and orbs takes the actors: their
// side of this manager, made when it registers, does that work.
class UResourcesMng : public USingleton<UResourcesMng> {
public:
    // An effect waiting to be played on an actor.
    struct FEffectQueue {
        std::string Prefab;  // effect template path
        qv::Ref<UObject> Object;
    };

    // Backgrounds of buff and debuff icons (picture paths).
    std::string Icon_BuffPositiveBG;
    std::string Icon_BuffNegativeBG;
    // Shared effect template paths.
    std::string Prefab_SpawnEffect;
    std::string Prefab_DisappearEffect;
    std::string Prefab_DieEffect;
    std::string Prefab_MonsterLevelUpText;
    std::string Prefab_ItemBoxEatEffect;
    std::string Prefab_HitEffect;
    std::string Prefab_HitWallEffect;
    std::string Prefab_MissText;
    std::string Prefab_Critical;
    std::string Prefab_HeadShotText;
    qv::MaterialRef Material_White;
    // Templates by the string hash of their path.
    std::unordered_map<std::int32_t, std::shared_ptr<const qv::Template>> ObjectDic;
    std::deque<FEffectQueue> EffectQueue;  // served one a frame by the actors' side
    // Monsters drop experience as orbs rather than granting it at once.
    bool UseOrbExp = true;
    // Ranges each orb draws its scatter distance, its push, rest and pull times and its scatter angles from.
    qv::Vec2 TwinOrbDistance{1, 4};
    qv::Vec2 TwinOrbTime_Push{0.5f, 1};
    qv::Vec2 TwinOrbTime_Stop{0.5f, 1};
    qv::Vec2 TwinOrbTime_Pull{0.3f, 0.6f};
    qv::Vec2 TwinOrbAngle_X{-20, 20};
    qv::Vec2 TwinOrbAngle_Y{0, 20};
    std::string Prefab_OrbExp;
    std::string Prefab_OrbExpGainEffect;
    float OrbGravity = -2;  // subtracted from an orb's height times the frame time: the default lifts it
    float OrbEraseExp = 2;  // easing exponent of the orb's flight
    // Worth and size of small, medium and large orbs.
    std::int32_t OrbExp_S_Value = 1;
    float OrbExp_S_Scale = 0.5f;
    std::int32_t OrbExp_M_Value = 4;
    float OrbExp_M_Scale = 1;
    std::int32_t OrbExp_L_Value = 8;
    float OrbExp_L_Scale = 1.5f;

    UResourcesMng();
    ~UResourcesMng() override;

    // The cached template; none (quietly, nothing cached) when the path has no template.
    std::shared_ptr<const qv::Template> GetPrefab(std::string_view path);
    // The same, reporting a template without a component T.
    template <class T>
    std::shared_ptr<const qv::Template> GetPrefab(std::string_view path) {
        std::shared_ptr<const qv::Template> tmpl = GetPrefab(path);
        assert_cs::set(tmpl && HasComponent(*tmpl, typeid(T)));
        return tmpl;
    }
    // A new instance of the cached template; none after "경로 잘못 : " + path when it is missing.
    qv::GameObject* LoadObject(std::string_view path);
    template <class T>
    T* LoadObject(std::string_view path) {
        qv::GameObject* object = LoadObject(path);
        return object ? object->GetComponent<T>() : nullptr;
    }
    // Templates loaded once per scene (characters, abilities, windows) bypass the cache.
    static std::shared_ptr<const qv::Template> GetTransientPrefab(std::string_view path);
    static qv::GameObject* LoadObject_Transient(std::string_view path);
    template <class T>
    static T* LoadObject_Transient(std::string_view path) {
        qv::GameObject* object = LoadObject_Transient(path);
        return object ? object->GetComponent<T>() : nullptr;
    }
    // Any other resource by path, uncached here: texts as strings, pictures, clips and materials by their kind.
    template <class T>
    static auto LoadResource(std::string_view path) {
        return T::Load(path);
    }
    // Whether the template's root carries a component of `type`.
    static bool HasComponent(const qv::Template& tmpl, const std::type_info& type);
    static bool HasComponent(const qv::Template& tmpl, std::string_view typeName);

    // Queues the effect to be played on `obj`; one queued effect starts per frame, in order.
    void InsertEffectQueue(UObject* obj, std::string prefab);
    // Scatters orbs worth `exp` in all from `origin` around `dir`: large ones first, then medium, then small.
    void CreateOrb_Exp(const qv::Vec3& origin, const qv::Vec3& dir, int exp);
    float GetOrbDistance() const;
    float GetOrbTime_Push() const;
    float GetOrbTime_Stop() const;
    float GetOrbTime_Pull() const;

protected:
    void _ResetInstance() override;
    void Update() override;
    void OnDestroy() override;

private:
    std::unique_ptr<IResourcesPart> _Part;  // the floors above keep their side of the registered manager here
};

template <>
inline auto UResourcesMng::LoadResource<std::string>(std::string_view path) {
    return qv::Resources::LoadText(path);
}
