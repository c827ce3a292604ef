#include "game/actors/FCombatLinks.h"

#include "game/actors/FActorLinks.h"
#include "game/tables/UTableManager.h"

const FTableSet* FCombatLinks::Tables() {
    if (FActorLinks::Tables) return FActorLinks::Tables;
    return UTableManager::Inst();
}
