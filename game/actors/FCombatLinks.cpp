/*
 * Hands out the table manager's instance through its FTableSet interface.
 */
#include "game/actors/FCombatLinks.h"

#include "game/tables/UTableManager.h"

const FTableSet* FCombatLinks::Tables() { return UTableManager::Inst(); }
