/*
 * Passes projectile and emitter requests from the combat links to FRemoteActorFactory. An
 * installer registered during static initialisation puts the one static instance in both link
 * slots of a context. Callers that have only a firing actor use the by-actor form, which works out
 * root, owner and target first. The created objects are not handed back to the caller.
 */
#include "game/stage/FRemoteSpawns.h"

#include "game/actors/UCharacter.h"
#include "game/frame/assert_cs.h"
#include "game/stage/FRemoteActorFactory.h"
#include "game/stage/URemoteActor.h"

void FRemoteSpawns::CreateRemoteActor(int table_id, UObject* root, UObject* owner, UObject* target) {
    FRemoteActorFactory::CreateRemoteActor(table_id, root, owner, target);
}

void FRemoteSpawns::CreateRemoteActorBy(UObject& actor, int table_id) {
    switch (actor.GetRTTI()) {
        case eRTTI::Player:
        case eRTTI::Monster: {
            auto* character = static_cast<UCharacter*>(&actor);
            FRemoteActorFactory::CreateRemoteActor(table_id, character, character, character->GetAttackTarget());
            break;
        }
        // A projectile fires on behalf of its Parent: that becomes the root, the projectile itself
        // is the owner, and its own target is passed on.
        case eRTTI::RemoteActor: {
            auto* remote = static_cast<URemoteActor*>(&actor);
            FRemoteActorFactory::CreateRemoteActor(table_id, remote->Parent.get(), remote, remote->Target.get());
            break;
        }
        default: assert_cs::def(EnumName(actor.GetRTTI())); break;
    }
}

void FRemoteSpawns::CreateRemoteGenerator(const std::string& templatePath, UCharacter* root, UObject* owner) {
    FRemoteActorFactory::CreateRemoteGenerator(templatePath, root, owner);
}

FRemoteSpawns& FRemoteSpawns::Instance() {
    static FRemoteSpawns instance;
    return instance;
}

namespace {
[[maybe_unused]] const bool kInstalled = FGameContext::AddInstaller([](FGameContext& context) {
    FCombatLinks& links = context.Part<FCombatLinks>();
    links.RemoteActors = &FRemoteSpawns::Instance();
    links.Generators = &FRemoteSpawns::Instance();
});
}  // namespace
