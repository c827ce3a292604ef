#include "game/stage/FRemoteGenerators.h"

#include "game/frame/FFunc.h"

void FRemoteGenerators::CreateRemoteGenerator(const std::string& templatePath, UCharacter* root, UObject* owner) {
    FFunc::CreateRemoteGenerator(templatePath, root, owner);
}

FRemoteGenerators& FRemoteGenerators::Instance() {
    static FRemoteGenerators instance;
    return instance;
}

void FRemoteGenerators::Install() { FCombatLinks::Generators = &Instance(); }

namespace {
// Emitters need no owner object of their own, so their side is there from the start.
[[maybe_unused]] const bool kInstalled = (FRemoteGenerators::Install(), true);
}  // namespace
