#include "game/frame/CAutoIgnoreInput.h"

#include "game/frame/UProjectMng.h"

void CAutoIgnoreInput::OnStart() {
    if (UProjectMng* mng = UProjectMng::Inst()) mng->SetInputIgnore(this);
}

void CAutoIgnoreInput::OnEnd(bool /*disposing*/) {
    // During shutdown the manager may be gone already.
    if (UProjectMng* mng = UProjectMng::Inst()) mng->SetInputIEnable(this);
}
