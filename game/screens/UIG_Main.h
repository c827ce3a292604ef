#pragma once
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/DrawList2D.h"

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/actors/FActorLinks.h"
#include "game/actors/FCharacterLinks.h"
#include "game/actors/FCombatLinks.h"
#include "game/frame/ComDelegate.h"
#include "game/frame/FUIPrefabPath.h"
#include "game/frame/USingleton.h"
#include "game/stage/FStageLinks.h"

namespace qv {
class VirtualJoystick;
}
class UIG_LeftTop;
class UIG_BuffDisplay;
class UIG_DamageMng;

// The root of the stage's HUD. It owns the in-game popup paths, turns the run's level-ups into one
// ability offer after another, and is the stage's and the actors' way to the screen (popups,
// damage numbers, item announcements, the camera shake request).
class UIG_Main : public USingleton<UIG_Main>,
                 public IStageScreens,
                 public IStageHud,
                 public IActorFeedback,
                 public IItemDisplay {
public:
    FUIPrefabPath ContinuePrefab;
    FUIPrefabPath ResultPrefab;
    FUIPrefabPath PausePrefabPath;
    FUIPrefabPath TutorialPrefabPath;
    qv::Ref<qv::VirtualJoystick> _Joystick;
    qv::Ref<UIG_LeftTop> LeftTop;
    qv::Ref<UIG_BuffDisplay> BuffDisplay;
    FUIPrefabPath AbilitySelectPrefab;
    bool bLevelChangedRunCoroutine = false;
    std::deque<int> LevelChangedQueue;
    qv::Ref<UIG_DamageMng> DamageMng;  // the floating numbers of this HUD

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focused) override;

    // One of the HUD's fixed elements where it stands on the screen now.
    struct FFixedElement {
        std::string_view Name;
        qv::PixelRect Rect;
    };
    // The level and HP panel, the timer, the pause and skill buttons and the stick's ring, the shown ones:
    // what nothing else may cover.
    std::vector<FFixedElement> FixedElements() const;

    void OnApplyItem(int buffID, UCharacter& from, eITEM_BUFF_DISPLAY display) override;
    void OnPause();
    void OpenInGamePopup(const std::string& path);

    // IStageScreens
    void OnStartGame() override;
    void OpenTutorialPopup() override;
    void OpenAbilitySelect() override;
    // IStageHud
    qv::VirtualJoystick* GetJoystick() override;
    void OpenContinuePopup() override;
    void OpenResultPopup(bool isClear) override;
    void OpenBossAppear(const FBossAppearInfo& info) override;
    // IActorFeedback
    void ShowDamageNumber(eDAMAGE_TYPE type, int value, const qv::Vec3& position) override;
    void CameraShake(int index) override;

    void _DG_LevelChanged(int level);

private:
    qv::Routine CO_LevelChanged();
    void _Install();
    void _Uninstall();

    ComIntDelegate::Handle _levelListener = 0;
};
