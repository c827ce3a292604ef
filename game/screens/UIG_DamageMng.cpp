/*
 * Shows damage and gold as floating numbers and reuses their objects. Add takes an object of the
 * right kind through _Take, fills and places it, then starts CO_Return, which hides it after
 * ShowTime and puts it back into its pool. Pools start empty and grow only when a number is needed
 * while none is idle. Awake hands this component to the stage.
 */
#include "game/screens/UIG_DamageMng.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "game/frame/UResourcesMng.h"
#include "game/frame/assert_cs.h"
#include "game/screens/UIG_Damage.h"
#include "game/stage/UScene_Ingame.h"

QV_COMPONENT(UIG_DamageMng) {
    t.Field("NumberImage", &UIG_DamageMng::NumberImage).Field("ShowTime", &UIG_DamageMng::ShowTime);
}

namespace {
constexpr const char* kPrefabs[UIG_DamageMng::PoolCount] = {
    "InGame/UI/Prefab/UIG_DamageNor", "InGame/UI/Prefab/UIG_DamageCri", "InGame/UI/Prefab/UIG_Gold"};
std::string DamageTypeName(eDAMAGE_TYPE type) {
    switch (type) {
        case eDAMAGE_TYPE::HeadShot: return "HeadShot";
        default: return std::to_string(static_cast<int>(type));
    }
}
constexpr float kDigitShift = 0.13f;  // half a digit's width: longer numbers start further right
}  // namespace

void UIG_DamageMng::Awake() {
    // The index in the list is the digit itself, so the order of the sprites matters as much as
    // their count.
    assert_cs::set(NumberImage.size() == 10, "UIG_DamageMng : NumberImage needs the ten digits");
    if (UScene_Ingame* stage = UScene_Ingame::Inst()) stage->DamageMng = qv::Ref<qv::Component>(this);
}

int UIG_DamageMng::_PoolIndex(eDAMAGE_TYPE type) {
    switch (type) {
        case eDAMAGE_TYPE::Normal: return 0;
        case eDAMAGE_TYPE::Critical: return 1;
        case eDAMAGE_TYPE::Gold: return 2;
        default: assert_cs::set(false, "UIG_DamageMng : " + DamageTypeName(type)); return 0;
    }
}

qv::GameObject* UIG_DamageMng::_Take(int pool) {
    auto& stack = Pull[static_cast<std::size_t>(pool)];
    // Entries whose object no longer exists are dropped on the way to the first usable one.
    while (!stack.empty()) {
        qv::Ref<qv::GameObject> object = stack.back();
        stack.pop_back();
        if (object) return object.get();
    }
    UResourcesMng* res = UResourcesMng::Inst();
    qv::GameObject* object = res ? res->LoadObject(kPrefabs[pool]) : nullptr;
    if (!object) return nullptr;
    const UScene_Ingame* stage = UScene_Ingame::Inst();
    // Only a newly loaded object is attached here; one from the pool was attached when it was
    // first loaded.
    if (qv::Transform* root = stage ? stage->GetTr(stage->Tr_DamageNumber) : nullptr)
        object->transform().SetParent(root, true);
    return object;
}

void UIG_DamageMng::Add(eDAMAGE_TYPE type, const qv::Vec3& pos, int Dmg) {
    assert_cs::set(Dmg < 10000, "데미지가 1만을 넘으면 안됩니다.");
    assert_cs::set(Dmg >= 0);
    // A type without a pool raises the assertion and falls back to the normal-damage pool.
    const int pool = _PoolIndex(type);
    qv::GameObject* object = _Take(pool);
    if (!object) return;
    // Objects from the pool were switched off by CO_Return.
    object->SetActive(true);
    int digits = 1;
    // The digits sit on the first child, while the outer object is what gets placed, pooled and
    // moved by the drift.
    qv::Transform* number = object->transform().children().empty() ? nullptr : object->transform().children().front();
    if (UIG_Damage* damage = number ? number->gameObject().GetComponent<UIG_Damage>() : nullptr) {
        // Each number points at this manager's list instead of holding a copy, and needs it before
        // SetDamage picks its sprites.
        damage->NumberImage = &NumberImage;
        digits = damage->SetDamage(Dmg);
    }
    // One digit stays at pos, while three digits shift by 2 * 0.13 = 0.26 to the right.
    object->transform().SetPosition({pos.x + static_cast<float>(digits - 1) * kDigitShift, pos.y, pos.z});
    StartRoutine(CO_Return(qv::Ref<qv::GameObject>(object), pool));
}

qv::Routine UIG_DamageMng::CO_Return(qv::Ref<qv::GameObject> number, int pool) {
    co_await qv::WaitSeconds{ShowTime};
    // A number destroyed during the wait is not put back into the pool.
    if (!number) co_return;
    number->SetActive(false);
    Pull[static_cast<std::size_t>(pool)].push_back(number);
}
