#pragma once
#include <string>

#include "game/actors/FCombatLinks.h"

// The emitters' side of the combat links: animation events and ending projectiles fire emitter
// templates through it. Installed when the program starts; Install() puts it back after a reset.
class FRemoteGenerators : public IRemoteGenerators {
public:
    void CreateRemoteGenerator(const std::string& templatePath, UCharacter* root, UObject* owner) override;

    static FRemoteGenerators& Instance();
    static void Install();
};
