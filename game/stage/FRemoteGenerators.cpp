/*
 * Hands emitter requests from the combat links on to FFunc, through one static instance that an
 * installer, registered during static initialisation, puts in a context's Generators link.
 */
#include "game/stage/FRemoteGenerators.h"

#include "game/frame/FFunc.h"

void FRemoteGenerators::CreateRemoteGenerator(const std::string& templatePath, UCharacter* root, UObject* owner) {
    FFunc::CreateRemoteGenerator(templatePath, root, owner);
}

FRemoteGenerators& FRemoteGenerators::Instance() {
    static FRemoteGenerators instance;
    return instance;
}

namespace {
[[maybe_unused]] const bool kInstalled = FGameContext::AddInstaller(
    [](FGameContext& context) { context.Part<FCombatLinks>().Generators = &FRemoteGenerators::Instance(); });
}  // namespace
