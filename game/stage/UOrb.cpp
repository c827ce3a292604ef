/*
 * Runs an experience orb from its drop to its pickup as a chain of three routines: a push away
 * from the drop point, a pause, and a pull to the player. Each routine starts the next when its
 * time is up, and the last one grants the experience and destroys the orb. Other code starts the
 * chain through the IOrbs starter, which needs no knowledge of UOrb.
 */
#include "game/stage/UOrb.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/actors/FActorLinks.h"
#include "game/actors/UCharacter.h"
#include "game/frame/FMath.h"
#include "game/frame/UResourcesMng.h"
#include "game/stage/UPlayerData.h"
#include "game/tables/EffectEnums.h"

QV_COMPONENT(UOrb) { t.Field("HaveExp", &UOrb::HaveExp); }

namespace {
class FOrbStarter : public IOrbs {
public:
    void InitOrb(qv::GameObject& orb, const qv::Vec3& dir, int exp) override {
        // An object without a UOrb component is ignored.
        if (UOrb* component = orb.GetComponent<UOrb>()) component->Init(dir, exp);
    }
};

// The orb's tuning values live on the resource manager; its construction values without one.
struct FOrbTuning {
    float gravity = -2;
    float easeExp = 2;
    static FOrbTuning Get() {
        FOrbTuning tuning;
        if (const UResourcesMng* resources = UResourcesMng::Inst()) {
            tuning.gravity = resources->OrbGravity;
            tuning.easeExp = resources->OrbEraseExp;
        }
        return tuning;
    }
};

// Takes the getter as a member pointer so that every duration and distance shares the same
// fallback when there is no resource manager.
float Draw(float (UResourcesMng::*getter)() const, float fallback) {
    const UResourcesMng* resources = UResourcesMng::Inst();
    return resources ? (resources->*getter)() : fallback;
}

UCharacter* StagePlayer() { return FActorLinks::Get().Stage ? FActorLinks::Get().Stage->GetPlayer() : nullptr; }
}  // namespace

IOrbs& UOrb::Starter() {
    static FOrbStarter starter;
    return starter;
}

void UOrb::Init(const qv::Vec3& dir, int exp) {
    HaveExp = exp;
    StartRoutine(CO_UpdateState_Push(dir));
}

// `dir` is taken by value because the routine outlives Init's reference argument; a copy in the
// coroutine frame stays valid across frames.
qv::Routine UOrb::CO_UpdateState_Push(qv::Vec3 dir) {
    const FOrbTuning tuning = FOrbTuning::Get();
    qv::Transform& tr = transform();
    const qv::Vec3 start = tr.position();
    const float len = glm::length(dir);
    // A zero direction would divide by zero, so the orb then stays in place apart from the
    // vertical drift.
    const qv::Vec3 direction = len > 0 ? dir / len : qv::Vec3(0, 0, 0);
    qv::Vec3 end = start + direction * Draw(&UResourcesMng::GetOrbDistance, 2.5f);
    const float duration = Draw(&UResourcesMng::GetOrbTime_Push, 0.75f);
    float t = 0;
    while (t < duration) {
        const float dt = qv::Time::deltaTime();
        t += dt;
        // A negative gravity lifts the orb: with -2 and a 0.1 s frame, sink is -0.2 and
        // subtracting it raises y by 0.2.
        const float sink = tuning.gravity * dt;
        qv::Vec3 pos = FMath::InterpEaseOut(start, end, std::min(t / duration, 1.0f), tuning.easeExp);
        pos.y -= sink;
        // Moving the end point as well carries the drift into later frames, since each position is
        // computed afresh from start and end.
        end.y -= sink;
        tr.SetPosition(pos);
        co_await qv::NextFrame{};
    }
    StartRoutine(CO_UpdateState_Stop());
}

qv::Routine UOrb::CO_UpdateState_Stop() {
    const FOrbTuning tuning = FOrbTuning::Get();
    qv::Transform& tr = transform();
    const float duration = Draw(&UResourcesMng::GetOrbTime_Stop, 0.75f);
    float t = 0;
    while (t < duration) {
        const float dt = qv::Time::deltaTime();
        t += dt;
        // Adds to the current position, so the drift goes on from wherever the push ended.
        qv::Vec3 pos = tr.position();
        pos.y -= tuning.gravity * dt;
        tr.SetPosition(pos);
        co_await qv::NextFrame{};
    }
    StartRoutine(CO_UpdateState_Pull());
}

qv::Routine UOrb::CO_UpdateState_Pull() {
    const FOrbTuning tuning = FOrbTuning::Get();
    qv::Transform& tr = transform();
    const qv::Vec3 start = tr.position();
    const float duration = Draw(&UResourcesMng::GetOrbTime_Pull, 0.45f);
    float t = 0;
    while (t < duration) {
        t += qv::Time::deltaTime();
        // The player is looked up every frame, so the orb follows a moving target and the pull
        // ends early if the player is gone.
        UCharacter* player = StagePlayer();
        if (!player) break;
        tr.SetPosition(FMath::InterpEaseIn(start, player->GetLocation(eLOCATION::Center), std::min(t / duration, 1.0f),
                                           tuning.easeExp));
        // The final step puts the orb on the player's centre and skips the wait, so the reward
        // falls in the same frame.
        if (t < duration) co_await qv::NextFrame{};
    }
    UCharacter* player = StagePlayer();
    // A missing or dead player gets no experience, but the orb is destroyed all the same.
    if (player && player->IsLive()) {
        if (UPlayerData* run = UPlayerData::Inst()) run->AddExp(HaveExp);
        if (const UResourcesMng* resources = UResourcesMng::Inst();
            resources && !resources->Prefab_OrbExpGainEffect.empty())
            player->OnEffect(resources->Prefab_OrbExpGainEffect);
    }
    qv::GameObject::Destroy(&gameObject());
}
