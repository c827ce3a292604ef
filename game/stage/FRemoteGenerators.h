#pragma once
#include <string>

#include "game/actors/FCombatLinks.h"

// The emitters' side of the combat links: animation events and ending projectiles fire emitter
// templates through it. Emitters need no owner object of their own, so every engine has it from the start.
class FRemoteGenerators : public IRemoteGenerators {
public:
    void CreateRemoteGenerator(const std::string& templatePath, UCharacter* root, UObject* owner) override;

    static FRemoteGenerators& Instance();
};
