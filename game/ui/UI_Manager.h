#pragma once
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"
#include "game/frame/USingleton.h"
#include "game/ui/FPopupStack.h"
#include "game/ui/FScreenCover.h"
#include "game/ui/FShopOffers.h"

// The application-wide UI, from the first scene to the end. Its three jobs have their own homes:
// the screen cover (fades, input blocker, loading display), the popup stack (popups, UI pause,
// message boxes) and the shop offers (goods icons, dialogs for missing goods, the cash shop). The
// manager itself keeps the log line and the layer the stage notices go under.
class UI_Manager : public USingleton<UI_Manager>, public FScreenCover, public FPopupStack, public FShopOffers {
public:
    UI_Manager() : FScreenCover(static_cast<qv::Component&>(*this)), FShopOffers(*this, *this) {}

    qv::Ref<qv::Text> T_Log;
    qv::Ref<qv::GameObject> Tr_Notice;  // stage notices are placed under it
    bool bOpenCheat = false;

    // Shows `log` on the log line; a positive `time` hides it after that many seconds of game time.
    void Log(const std::string& log, float time);

protected:
    void Awake() override;

private:
    qv::Routine _CO_HideLog(float time);

    qv::RoutineHandle _logHide;
};
