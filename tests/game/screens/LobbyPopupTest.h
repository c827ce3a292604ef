#pragma once
#include <string>

#include "game/frame/FUIPrefabPath.h"
#include "game/ui/UI_Manager.h"
#include "tests/game/ui/UiTest.h"

// The real lobby popup templates over the title scene, with an account of the test's own.
class LobbyPopupTest : public UiTest {
protected:
    template <class T>
    T* Open(const char* prefab) {
        T* popup = ui->OpenPopup<T>(FUIPrefabPath{eUI_PREFAB_FORDER::Lobby, prefab});
        Frame();
        return popup;
    }
    UIBP_MessageBox* LastBox() { return dynamic_cast<UIBP_MessageBox*>(ui->GetPopupLast()); }
    FAccountData& Account() { return UAccountData::Inst()->GetAccountData(); }
    // The account as saved on disk.
    FAccountData& Saved() { return UAccountData::Inst()->ReloadAccountData(); }
};
