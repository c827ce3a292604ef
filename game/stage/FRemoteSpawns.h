#pragma once
#include <string>

#include "game/actors/FCombatLinks.h"

// The stage's side of the combat links for projectiles and emitters: characters, animation events and
// ending projectiles fire through it. It needs no owner object, so every engine has it from the start.
class FRemoteSpawns : public IRemoteActors, public IRemoteGenerators {
public:
    void CreateRemoteActor(int table_id, UObject* root, UObject* owner, UObject* target) override;
    void CreateRemoteActorBy(UObject& actor, int table_id) override;
    void CreateRemoteGenerator(const std::string& templatePath, UCharacter* root, UObject* owner) override;

    static FRemoteSpawns& Instance();
};
