// Projectile emitters from their templates.
#include "engine/core/GameObject.h"
#include "game/actors/FCombatLinks.h"
#include "game/actors/UCharacter.h"
#include "game/frame/FFunc.h"
#include "game/frame/UResourcesMng.h"
#include "game/frame/assert_cs.h"
#include "game/stage/URemoteGenerator.h"

namespace {
constexpr float kGeneratorLifeTime = 3.0f;
}

URemoteGenerator* FFunc::CreateRemoteGenerator(std::string_view templatePath, UCharacter* root, UObject* owner) {
    UResourcesMng* resources = UResourcesMng::Inst();
    assert_cs::set(!templatePath.empty() && resources, "CreateRemoteGenerator : 템플릿 없음");
    // The condition is tested again after the assertion, so a bad call ends here even if the
    // assertion lets execution go on.
    if (templatePath.empty() || !resources) return nullptr;
    qv::GameObject* object = resources->LoadObject(templatePath);
    if (!object) return nullptr;
    auto* generator = object->GetComponent<URemoteGenerator>();
    if (!generator) {
        assert_cs::set(false, std::string(templatePath) + " 에 URemoteGenerator 가 존재하지 않습니다.");
        // The object has already been loaded by now, so it must be destroyed or it would stay
        // behind without an emitter.
        qv::GameObject::Destroy(object);
        return nullptr;
    }
    qv::Transform& tr = object->transform();
    if (ICombatStage* stage = FCombatLinks::Get().Stage) tr.SetParent(stage->GetRemoteActorRoot(), true);
    assert_cs::set(owner, "CreateRemoteGenerator : owner 없음 " + std::string(templatePath));
    if (owner) tr.SetPositionAndRotation(owner->transform().position(), owner->transform().rotation());
    generator->Init(root, owner);
    // Init comes first so that the shot has its root and owner. The returned pointer must not be
    // kept past kGeneratorLifeTime, when the generator is due to be destroyed.
    generator->DoShot();
    generator->DestroyAfter(kGeneratorLifeTime);
    return generator;
}
