/*
 * Enters this actor as the stage's World on Awake and withdraws it on destruction, unless another
 * has taken its place.
 */
#include "game/stage/UWorld.h"

#include "engine/assets/TypeRegistry.h"
#include "game/stage/UScene_Ingame.h"

QV_COMPONENT(UWorld) {}

void UWorld::Awake() {
    if (UScene_Ingame* stage = UScene_Ingame::Inst()) stage->World = qv::Ref<UWorld>(this);
}

void UWorld::OnDestroy() {
    UScene_Ingame* stage = UScene_Ingame::_IsInstance() ? UScene_Ingame::Inst() : nullptr;
    if (stage && stage->World.get() == this) stage->World = {};
}
