#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/assets/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/frame/ComDelegate.h"
#include "game/frame/FFrameLinks.h"
#include "game/frame/FUIPrefabPath.h"
#include "game/frame/USingleton.h"
#include "game/frame/assert_cs.h"
#include "game/tables/FGoods.h"
#include "game/ui/UIBP_MessageBox.h"
#include "game/ui/UIB_CashShop.h"

// The application-wide UI: screen fades, the input blocker, the loading display, the log line,
// the popup stack with the UI pause, the message boxes, the goods icons, the dialogs for missing
// goods and the way into the cash shop. Lives from the first scene to the end.
class UI_Manager : public USingleton<UI_Manager>, public ISceneFlowUi {
public:
    enum class eFADE_TYPE : std::int32_t { None = 0, FadeOut = 1, FadeKeep = 2, FadeIn = 3 };

    qv::Ref<qv::Text> T_Log;
    qv::Ref<qv::GameObject> Obj_Loading;
    qv::Ref<qv::Text> T_LoadingProgress;
    qv::Ref<qv::Image> Img_LoadingBar;          // filled from the left as the load goes on
    qv::Ref<qv::Text> T_LoadingTip;
    std::vector<std::string> LoadingTipIDs;     // string ids of the tips, shown in turn
    qv::Ref<qv::GameObject> Obj_IgnoreInput;
    qv::Ref<qv::Image> Img_Fade;
    float FadeDuration = 0.5f;

    // Icons of the goods types (sprite paths).
    std::string Tex_Goods_Gold;
    std::string Tex_Goods_Cristal;
    std::string Tex_Goods_Play;
    qv::Ref<qv::GameObject> Tr_Notice;  // stage notices are placed under it
    qv::Ref<qv::GameObject> Tr_Popup;   // every opened popup is placed under it
    std::string MessageBoxPrefab;       // template path of the message box
    FUIPrefabPath CashShopPrefabPath;
    bool bOpenCheat = false;

    // Fades in real time; `dg` (may be none) runs when the fade completes. A request the current
    // fade state does not allow is reported and dropped.
    void OnFadeOut(ComDelegate dg) override;
    void OnFadeIn(ComDelegate dg) override;
    eFADE_TYPE GetFadeType() const { return CurFadeType; }

    void OnLoadingBegin() override;
    void OnLoadingProc(float rate) override;
    void OnLoadingEnd() override;

    // Plain switches, not counted.
    void DisableInput() override;
    void EnableInput() override;
    bool IsEnableInput() const override;

    // Shows `log` on the log line; a positive `time` hides it after that many seconds of game time.
    void Log(const std::string& log, float time);

    // ---- popup stack ----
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

    // ---- goods ----
    // The icon sprite of a goods type; empty for any other type.
    std::string GetGoodsImage(eGOODS_TYPE type) const;
    // With `gotoShop` the box offers the shop's page of that goods.
    void OnNotEnough_Gold(bool gotoShop);
    void OnNotEnough_Cristal(bool gotoShop);
    // Offers play energy for a reward offer.
    void OnNotEnough_Play();
    void OnOpenCashShop(UIB_CashShop::eCATEGORY category, int subIndex);
    UIB_CashShop::eCATEGORY GetCashShopCategory() const { return CashShopCategory; }
    int GetCashShopSubIndex() const { return CashShopSubIndex; }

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
    UIB_Popup* _PopupOf(qv::GameObject* copy, const std::string& source);
    qv::Transform* _PopupLayer() const;
    std::string _GetString(const std::string& id) const;
    void _InitCashShop();
    void _ChargePlay_ByAd();
    void _ChargePlayADSuccess();
    template <class T>
    static T* _As(UIB_Popup* popup) {
        if (!popup) return nullptr;
        T* typed = dynamic_cast<T*>(popup);
        assert_cs::set(typed != nullptr, "OpenPopup : " + popup->gameObject().name() + " is another kind of popup");
        return typed;
    }

    eFADE_TYPE CurFadeType = eFADE_TYPE::None;
    std::size_t _nextLoadingTip = 0;
    UIB_CashShop::eCATEGORY CashShopCategory = UIB_CashShop::eCATEGORY::Character;
    int CashShopSubIndex = 0;
    int PauseRefCount = 0;
    std::vector<qv::Ref<UIB_Popup>> OpendPopupList;
    qv::RoutineHandle _logHide;
};
