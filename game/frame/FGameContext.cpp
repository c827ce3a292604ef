/*
 * Keeps one program-wide list of installers and runs them, in the order added, on each new
 * context.
 */
#include "game/frame/FGameContext.h"

namespace {
std::vector<FGameContext::Installer>& Installers() {
    // Created on first use and never freed, so static initializers can register in any order.
    static auto* all = new std::vector<FGameContext::Installer>;
    return *all;
}
}  // namespace

bool FGameContext::AddInstaller(Installer installer) {
    Installers().push_back(installer);
    return true;
}

FGameContext::FGameContext() {
    for (Installer installer : Installers()) installer(*this);
}
