#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/frame/ComDelegate.h"
#include "game/frame/USingleton.h"

class UIB_Popup;
class UIBP_MessageBox;

enum class eUI_MSG_BTN_TYPE : std::int32_t { Done = 0, OkCancel = 1, Empty = 2 };

// The application-wide UI: screen fades, the input blocker, the loading display, the log line,
// the popup stack and the UI pause. Lives from the first scene to the end.
class UI_Manager : public USingleton<UI_Manager> {
public:
    enum class eFADE_TYPE : std::int32_t { None = 0, FadeOut = 1, FadeKeep = 2, FadeIn = 3 };

    qv::Ref<qv::Text> T_Log;
    qv::Ref<qv::GameObject> Obj_Loading;
    qv::Ref<qv::Text> T_LoadingProgress;
    qv::Ref<qv::GameObject> Obj_IgnoreInput;
    qv::Ref<qv::Image> Img_Fade;
    float FadeDuration = 0.5f;

    qv::Ref<qv::GameObject> Tr_Notice;  // stage notices are placed under it
    qv::Ref<qv::GameObject> Tr_Popup;   // every opened popup is placed under it
    bool bOpenCheat = false;

    // Fades in real time; `dg` (may be none) runs when the fade completes. A request the current
    // fade state does not allow is reported and dropped.
    void OnFadeOut(ComDelegate dg);
    void OnFadeIn(ComDelegate dg);
    eFADE_TYPE GetFadeType() const { return CurFadeType; }

    void OnLoadingBegin();
    void OnLoadingProc(float rate);
    void OnLoadingEnd();

    // Plain switches, not counted.
    void DisableInput();
    void EnableInput();
    bool IsEnableInput() const;

    // Shows `log` on the log line; a positive `time` hides it after that many seconds of game time.
    void Log(const std::string& log, float time);

    // ---- popup stack ----
    // Places an instantiated popup under the popup layer and on the stack (pausing if it asks to).
    UIB_Popup* _PostOpenPopup(UIB_Popup* popup);
    // Called only by UIB_Popup::OnClose.
    void ClosePopup(UIB_Popup* popup);
    // Closes every open popup, newest first, and resets the UI pause (at every scene change).
    void OnChangeScene();
    const std::vector<qv::Ref<UIB_Popup>>& GetPopupList() const { return OpendPopupList; }
    UIB_Popup* GetPopupLast() const;
    bool IsOpenPopup() const { return GetPopupLast() != nullptr; }
    template <class T>
    T* GetPopup() const {
        for (const auto& p : OpendPopupList)
            if (T* t = dynamic_cast<T*>(p.get())) return t;
        return nullptr;
    }
    template <class T>
    bool IsPopup() const {
        return GetPopup<T>() != nullptr;
    }
    // The open pause popup of a stage, if any.
    UIB_Popup* GetPausePopup() const;
    bool IsOpenPausePopup() const;

    void OnPause();
    void OnResume();
    int GetPauseRefCount() const { return PauseRefCount; }

    // The message box of the popup framework. Until that popup exists the request is logged and
    // neither action runs.
    UIBP_MessageBox* OpenMessageBox(eUI_MSG_BTN_TYPE btn_type, const std::string& hash, ComDelegate ok_delegate,
                                    ComDelegate cancel_delegate);
    // The same with the body text itself instead of a string id.
    UIBP_MessageBox* OpenMessageBox_Str(eUI_MSG_BTN_TYPE btn_type, const std::string& body, ComDelegate ok_delegate,
                                        ComDelegate cancel_delegate);

protected:
    void Awake() override;

private:
    qv::Routine _CO_FadeOut(ComDelegate dg);
    qv::Routine _CO_FadeIn(ComDelegate dg);
    qv::Routine _CO_HideLog(float time);
    void _SetFadeAlpha(float alpha);
    bool _IsFadeImageActive() const;
    void _SetFadeImageActive(bool active);
    void _CloseAllPopup();

    eFADE_TYPE CurFadeType = eFADE_TYPE::None;
    int PauseRefCount = 0;
    std::vector<qv::Ref<UIB_Popup>> OpendPopupList;
    qv::RoutineHandle _logHide;
};
