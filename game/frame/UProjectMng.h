#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/frame/ComDelegate.h"
#include "game/frame/FGameContext.h"
#include "game/frame/IBGMPlayer.h"
#include "game/frame/IReviewManager.h"
#include "game/frame/USingleton.h"

class CAutoIgnoreInput;
class UAdvertisementMng;

enum class eSCENE_TYPE : std::int32_t { None = 0, Title = 1, Lobby = 2, Ingame = 3 };
// The value's name, or its number when it has none.
std::string ToString(eSCENE_TYPE type);

// The application manager: lives from the first scene to the end, owns the scene kind, the
// scene change through "Transient", the global time scale, the back key, focus, the review
// request and the input-ignore tokens.
class UProjectMng : public USingleton<UProjectMng> {
public:
    static constexpr const char* TransientSceneName = "Transient";
    static constexpr double TransientWaitSeconds = 0.1;

    std::string NextSceneName;
    bool UseLoadingUI = false;
    eSCENE_TYPE SceneType = eSCENE_TYPE::None;
    float ResolutionHeight = 720;
    qv::Ref<qv::GameObject> Obj_SyncWait;
    std::vector<CAutoIgnoreInput*> AutoIgnoreInputList;
    qv::Ref<UAdvertisementMng> AdMng;
    std::unique_ptr<IReviewManager> _myReviewManager;
    std::optional<FPlayReviewInfo> _myPlayReviewInfo;

    // The four factors of the global time scale, one set per engine.
    struct FTimeScales {
        float TimeScale_Scene = 1;
        float TimeScale_UI = 1;
        float TimeScale_Event = 1;
        float TimeScale_Platform_FB = 1;
    };
    static FTimeScales& TimeScales() { return FGameContext::Get<FTimeScales>(); }

    bool _EnableDamageNum = false;
    bool _EnableDamageGold = true;

    // The in-game HUD listens here: the back key in a stage without an open pause popup asks it
    // to pause.
    ComDelegate InGamePauseDelegate;

    eSCENE_TYPE GetSceneType() const { return SceneType; }
    static eSCENE_TYPE _FindSceneType(std::string_view sceneName);

    void OpenScene(const std::string& scene, bool useLoadingUI);
    // Writes the product of the four factors to the engine's time scale.
    static void CalcTimeScale();

    void SetInputIgnore(CAutoIgnoreInput* token);
    void SetInputIEnable(CAutoIgnoreInput* token);
    bool IsInputIgnore(const CAutoIgnoreInput* token) const;

    void OnInAppReview();
    void _DoExit();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationFocus(bool focused) override;

private:
    qv::Routine CO_OpenTransientScene();
    qv::Routine CO_OpenScene();
    void _DG_StartScene();
    qv::Routine CO_requestFlowOperationRoutine();
    qv::Routine CO_launchFlowOperationRoutine();
    void _SetResolution();
    void _OnBackKey();
    void _ShowSyncWait(bool show);
};
