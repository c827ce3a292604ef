#pragma once
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "game/frame/FUIPrefabPath.h"
#include "game/frame/USingleton.h"

// The lobby's main screen: the stage start with its energy price, the planet level choice, the
// shop and service buttons, the first-run tutorials and the review question.
class UIL_Main_Overlay : public USingleton<UIL_Main_Overlay> {
public:
    qv::Ref<qv::GameObject> Obj_RootGooglePlay;
    qv::Ref<qv::GameObject> Obj_Root_CurPlanetLevel;
    qv::Ref<qv::Text> T_PlanetLevel;
    qv::Ref<qv::GameObject> Obj_Root_MaxPlanetLevel;
    qv::Ref<qv::Text> T_MaxPlanetLevel;
    qv::Ref<qv::Text> T_PlayCost;  // the energy a stage costs, on the start button
    FUIPrefabPath Tutorial_Start_01;
    FUIPrefabPath Tutorial_StatUp_01;
    FUIPrefabPath Tutorial_StatUp_02;
    FUIPrefabPath Tutorial_StatUp_03;

    void OnToGameScene();
    void OnPlanetLevel_Dec();
    void OnPlanetLevel_Inc();
    void OnOpenCashShop();
    void OnGPGS_LeaderBoard_Show();
    void OnGPGS_Achievement_Show();
    void OpenLobbyPopup(const std::string& path);
    void OpenCommonPopup(const std::string& path);

    // Stages ended before the review question comes up, by question depth 0, 1 and 2.
    static int ReviewThreshold(int depth);

protected:
    void Awake() override;
    void Start() override;

private:
    void _ResetPlanetLevelText();
    void _OpenTutorial();
    void _OnReviewOK();
    void _OnReviewCancel();
    static void _OpenPopupAt(const std::string& fullPath);
};
