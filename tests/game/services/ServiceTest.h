#pragma once
#include <memory>

#include "game/account/UGlobalData.h"
#include "game/services/UPlatform.h"
#include "tests/game/services/ScriptedServices.h"
#include "tests/game/ui/UiTest.h"

// The real title scene with the scripted service clients in place of the platform's.
class ServiceTest : public UiTest {
protected:
    ServiceTest() {
        IGameServices::SetFactory([gs = gs] { return std::make_unique<ScriptedGameServices>(gs); });
        ISocialLogin::SetFactory([fb = fb] { return std::make_unique<ScriptedSocialLogin>(fb); });
    }
    ~ServiceTest() override {
        IGameServices::SetFactory({});
        ISocialLogin::SetFactory({});
    }

    UPlatform& Platform() { return *UPlatform::Inst(); }
    void SetLastPlatform(ePLATFORM platform) { UGlobalData::Inst()->GetGlobalData().LastPlatform = platform; }
    std::vector<eACHIEVEMENT>& Unlocked() { return UAccountData::Inst()->GetAccountData().GoogleAchievementList; }
    // Real time passing; the game's own time may stand still.
    void WaitReal(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += kFrame) Frame();
    }

    std::shared_ptr<ScriptedGameServices::State> gs = std::make_shared<ScriptedGameServices::State>();
    std::shared_ptr<ScriptedSocialLogin::State> fb = std::make_shared<ScriptedSocialLogin::State>();
};
