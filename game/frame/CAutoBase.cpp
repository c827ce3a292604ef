#include "game/frame/CAutoBase.h"

void CAutoBase::Dispose() {
    if (CalledEndFunc) return;
    CalledEndFunc = true;
    OnEnd(true);
}

void CAutoBase::_Finalize() noexcept {
    if (CalledEndFunc) return;
    CalledEndFunc = true;
    try {
        OnEnd(false);
    } catch (...) {
        // Finalization goes on whatever the end action did.
    }
}
