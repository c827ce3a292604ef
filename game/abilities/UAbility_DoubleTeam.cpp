/*
 * Registers the clone ability without any template fields of its own.
 */
#include "game/abilities/UAbility_DoubleTeam.h"

#include "engine/assets/TypeRegistry.h"

QV_COMPONENT(UAbility_DoubleTeam) {}
