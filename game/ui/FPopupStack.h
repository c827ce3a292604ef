#pragma once
#include <string>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Object.h"
#include "game/frame/ComDelegate.h"
#include "game/frame/FFrameLinks.h"
#include "game/frame/FUIPrefabPath.h"
#include "game/frame/assert_cs.h"
#include "game/ui/UIBP_MessageBox.h"
#include "game/ui/UIB_Popup.h"

// The UI manager's popups: one stack of open dialogs under the popup layer, the counted UI pause
// they hold, and the standard message box.
class FPopupStack : public IScenePopups {
public:
    qv::Ref<qv::GameObject> Tr_Popup;  // every opened popup is placed under it
    std::string MessageBoxPrefab;      // template path of the message box

    // A copy of the template goes under the popup layer and on the stack; none (after a report) when
    // the template is missing or holds no popup. The opener fills the popup afterwards.
    UIB_Popup* OpenPopup(const qv::Template* prefab);
    UIB_Popup* OpenPopup(const FUIPrefabPath& path);
    template <class T>
    T* OpenPopup(const qv::Template* prefab) {
        return _As<T>(OpenPopup(prefab));
    }
    template <class T>
    T* OpenPopup(const FUIPrefabPath& path) {
        return _As<T>(OpenPopup(path));
    }
    // Places an instantiated popup under the popup layer and on the stack (pausing if it asks to).
    UIB_Popup* _PostOpenPopup(UIB_Popup* popup);
    // Called only by UIB_Popup::OnClose.
    void ClosePopup(UIB_Popup* popup);
    // Closes every open popup, newest first, and resets the UI pause (at every scene change).
    void OnChangeScene() override;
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
    bool ClosePausePopup() override;
    bool CloseLastPopup() override;
    void AskToQuit(ComDelegate quit) override;
    bool IsOpenPausePopup() const;

    void OnPause();
    void OnResume();
    int GetPauseRefCount() const { return PauseRefCount; }

    // ---- message boxes ----
    // `hash` is a string-table id; the body is its text in the current language.
    UIBP_MessageBox* OpenMessageBox(eUI_MSG_BTN_TYPE btn_type, const std::string& hash, ComDelegate ok_delegate,
                                    ComDelegate cancel_delegate);
    UIBP_MessageBox* OpenMessageBox_Str(eUI_MSG_BTN_TYPE btn_type, const std::string& body, ComDelegate ok_delegate,
                                        ComDelegate cancel_delegate);
    // An unfilled box, for SetInfo_Goods.
    UIBP_MessageBox* OpenMessageBox();
    // The text of a string id for a box; a missing text is reported and the id itself is shown.
    static std::string _GetString(const std::string& id);

private:
    void _CloseAllPopup();
    UIB_Popup* _PopupOf(qv::GameObject* copy, const std::string& source);
    qv::Transform* _PopupLayer() const;
    template <class T>
    static T* _As(UIB_Popup* popup) {
        if (!popup) return nullptr;
        T* typed = dynamic_cast<T*>(popup);
        assert_cs::set(typed != nullptr, "OpenPopup : " + popup->gameObject().name() + " is another kind of popup");
        return typed;
    }

    int PauseRefCount = 0;
    std::vector<qv::Ref<UIB_Popup>> OpendPopupList;
};
