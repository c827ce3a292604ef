#include "game/ui/UI_Manager.h"

#include <algorithm>

#include "engine/assets/Resources.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/account/UAccountData.h"
#include "game/frame/FMath.h"
#include "game/frame/UProjectMng.h"
#include "game/frame/UResourcesMng.h"
#include "game/tables/FText.h"
#include "game/tables/UTableManager.h"
#include "game/ui/FUiLinks.h"
#include "game/ui/UIB_Popup.h"

QV_COMPONENT(UI_Manager) {
    t.Field("T_Log", &UI_Manager::T_Log)
        .Field("Obj_Loading", &UI_Manager::Obj_Loading)
        .Field("T_LoadingProgress", &UI_Manager::T_LoadingProgress)
        .Field("Img_LoadingBar", &UI_Manager::Img_LoadingBar)
        .Field("T_LoadingTip", &UI_Manager::T_LoadingTip)
        .Field("LoadingTipIDs", &UI_Manager::LoadingTipIDs)
        .Field("Obj_IgnoreInput", &UI_Manager::Obj_IgnoreInput)
        .Field("Img_Fade", &UI_Manager::Img_Fade)
        .Field("FadeDuration", &UI_Manager::FadeDuration)
        .Field("Tex_Goods_Gold", &UI_Manager::Tex_Goods_Gold)
        .Field("Tex_Goods_Cristal", &UI_Manager::Tex_Goods_Cristal)
        .Field("Tex_Goods_Play", &UI_Manager::Tex_Goods_Play)
        .Field("Tr_Notice", &UI_Manager::Tr_Notice)
        .Field("Tr_Popup", &UI_Manager::Tr_Popup)
        .Field("MessageBoxPrefab", &UI_Manager::MessageBoxPrefab)
        .Field("CashShopPrefabPath", &UI_Manager::CashShopPrefabPath)
        .Field("bOpenCheat", &UI_Manager::bOpenCheat);
}

namespace {
double RealNow() { return qv::Time::realtimeSinceStartup(); }

// The scene flow finds the UI manager it drives through the frame's links.
[[maybe_unused]] const bool kInstalled = FGameContext::AddInstaller([](FGameContext& context) {
    context.Part<FFrameLinks>().FindUi = []() -> ISceneFlowUi* { return UI_Manager::Inst(); };
});
}  // namespace

void UI_Manager::Awake() {
    if (!_RegisterPersistent()) return;
    EnableInput();
}

// ---- input blocker ----

void UI_Manager::DisableInput() {
    if (Obj_IgnoreInput) Obj_IgnoreInput->SetActive(true);
}

void UI_Manager::EnableInput() {
    if (Obj_IgnoreInput) Obj_IgnoreInput->SetActive(false);
}

bool UI_Manager::IsEnableInput() const { return !Obj_IgnoreInput || !Obj_IgnoreInput->activeSelf(); }

// ---- fades ----

bool UI_Manager::_IsFadeImageActive() const { return Img_Fade && Img_Fade->gameObject().activeSelf(); }

void UI_Manager::_SetFadeImageActive(bool active) {
    if (Img_Fade) Img_Fade->gameObject().SetActive(active);
}

void UI_Manager::_SetFadeAlpha(float alpha) {
    if (Img_Fade) Img_Fade->color = qv::Vec4{0, 0, 0, alpha};
}

void UI_Manager::OnFadeOut(ComDelegate dg) {
    if (CurFadeType != eFADE_TYPE::None) {
        assert_cs::set(false, "OnFadeOut : fade already " + std::to_string(static_cast<int>(CurFadeType)));
        return;
    }
    StartRoutine(_CO_FadeOut(std::move(dg)));
}

qv::Routine UI_Manager::_CO_FadeOut(ComDelegate dg) {
    DisableInput();
    CurFadeType = eFADE_TYPE::FadeOut;
    const double start = RealNow();
    assert_cs::set(!_IsFadeImageActive(), "OnFadeOut : fade image already shown");
    _SetFadeImageActive(true);
    while (RealNow() - start <= FadeDuration) {
        _SetFadeAlpha(std::clamp(static_cast<float>((RealNow() - start) / FadeDuration), 0.0f, 1.0f));
        co_await qv::NextFrame{};
    }
    _SetFadeAlpha(1);
    CurFadeType = eFADE_TYPE::FadeKeep;
    if (dg) dg();
}

void UI_Manager::OnFadeIn(ComDelegate dg) {
    if (CurFadeType == eFADE_TYPE::FadeOut || CurFadeType == eFADE_TYPE::FadeIn) {
        assert_cs::set(false, "OnFadeIn : fade already " + std::to_string(static_cast<int>(CurFadeType)));
        return;
    }
    if (CurFadeType == eFADE_TYPE::None) {
        DisableInput();
        _SetFadeImageActive(true);
        _SetFadeAlpha(1);
    }
    StartRoutine(_CO_FadeIn(std::move(dg)));
}

qv::Routine UI_Manager::_CO_FadeIn(ComDelegate dg) {
    CurFadeType = eFADE_TYPE::FadeIn;
    const double start = RealNow();
    assert_cs::set(_IsFadeImageActive(), "OnFadeIn : fade image not shown");
    while (RealNow() - start <= FadeDuration) {
        _SetFadeAlpha(1.0f - std::clamp(static_cast<float>((RealNow() - start) / FadeDuration), 0.0f, 1.0f));
        co_await qv::NextFrame{};
    }
    _SetFadeAlpha(0);
    CurFadeType = eFADE_TYPE::None;
    _SetFadeImageActive(false);
    EnableInput();
    if (dg) dg();
}

// ---- loading display ----

void UI_Manager::OnLoadingBegin() {
    if (Obj_Loading) Obj_Loading->SetActive(true);
    // The tips take turns, one a load (no draw from the seeded random source: a replay stays the same).
    // Between two scenes the string table may be gone: the last tip stays then.
    const UTableManager* tables = UTableManager::Inst();
    if (T_LoadingTip && tables && !LoadingTipIDs.empty()) {
        if (const std::string* tip = tables->_String.Get(LoadingTipIDs[_nextLoadingTip % LoadingTipIDs.size()]))
            T_LoadingTip->text = *tip;
        ++_nextLoadingTip;
    }
    OnLoadingProc(0);
}

void UI_Manager::OnLoadingProc(float rate) {
    if (T_LoadingProgress) T_LoadingProgress->text = "Loading " + std::to_string(FMath::RoundToInt(rate * 100.0f)) + "%";
    if (Img_LoadingBar) Img_LoadingBar->fillAmount = std::clamp(rate, 0.0f, 1.0f);
}

void UI_Manager::OnLoadingEnd() {
    if (Obj_Loading) Obj_Loading->SetActive(false);
}

// ---- log line ----

void UI_Manager::Log(const std::string& log, float time) {
    qv::Log::Info(log);
    if (!T_Log) return;
    T_Log->text = log;
    // A new line replaces the old one's hide delay; a line without a time stays.
    if (_logHide.IsRunning()) StopRoutine(_logHide);
    _logHide = {};
    T_Log->gameObject().SetActive(true);
    if (time > 0) _logHide = StartRoutine(_CO_HideLog(time));
}

qv::Routine UI_Manager::_CO_HideLog(float time) {
    co_await qv::WaitSeconds{time};
    if (T_Log) T_Log->gameObject().SetActive(false);
}

// ---- popups and pause ----

qv::Transform* UI_Manager::_PopupLayer() const { return Tr_Popup ? &Tr_Popup->transform() : nullptr; }

UIB_Popup* UI_Manager::_PopupOf(qv::GameObject* copy, const std::string& source) {
    UIB_Popup* popup = copy->GetComponent<UIB_Popup>();
    assert_cs::set(popup != nullptr, source);
    // Not a dialog: the copy goes again and nothing is opened.
    if (!popup) qv::GameObject::Destroy(copy);
    return popup;
}

UIB_Popup* UI_Manager::OpenPopup(const qv::Template* prefab) {
    assert_cs::set(prefab != nullptr, "OpenPopup : no template");
    if (!prefab) return nullptr;
    qv::GameObject* copy = qv::Resources::Instantiate(*prefab, _PopupLayer());
    assert_cs::set(copy != nullptr, "OpenPopup : " + prefab->source());
    if (!copy) return nullptr;
    UIB_Popup* popup = _PopupOf(copy, prefab->source());
    return popup ? _PostOpenPopup(popup) : nullptr;
}

UIB_Popup* UI_Manager::OpenPopup(const FUIPrefabPath& path) {
    const std::string fullPath = path.GetPath();
    const auto prefab = UResourcesMng::GetTransientPrefab(fullPath);
    qv::GameObject* copy = prefab ? qv::Resources::Instantiate(*prefab, _PopupLayer()) : nullptr;
    assert_cs::set(copy != nullptr, "경로 잘못 : " + fullPath);
    if (!copy) return nullptr;
    UIB_Popup* popup = _PopupOf(copy, fullPath);
    return popup ? _PostOpenPopup(popup) : nullptr;
}

UIB_Popup* UI_Manager::_PostOpenPopup(UIB_Popup* popup) {
    assert_cs::set(popup, "OpenPopup : no popup");
    if (!popup) return nullptr;
    if (Tr_Popup) popup->transform().SetParent(&Tr_Popup->transform(), false);
    const bool known = std::any_of(OpendPopupList.begin(), OpendPopupList.end(),
                                   [popup](const qv::Ref<UIB_Popup>& p) { return p.get() == popup; });
    assert_cs::set(!known, "OpenPopup : already open");
    OpendPopupList.emplace_back(popup);
    if (popup->bAutoPause) OnPause();
    return popup;
}

void UI_Manager::ClosePopup(UIB_Popup* popup) {
    if (popup->bAutoPause) OnResume();
    std::erase_if(OpendPopupList, [popup](const qv::Ref<UIB_Popup>& p) { return !p || p.get() == popup; });
    for (const auto& p : std::vector(OpendPopupList))
        if (p) p->OnRefreshPopup();
}

UIB_Popup* UI_Manager::GetPopupLast() const {
    for (auto it = OpendPopupList.rbegin(); it != OpendPopupList.rend(); ++it)
        if (*it) return it->get();
    return nullptr;
}

UIB_Popup* UI_Manager::GetPausePopup() const {
    for (const auto& p : OpendPopupList)
        if (p && p->IsPausePopup()) return p.get();
    return nullptr;
}

bool UI_Manager::ClosePausePopup() {
    UIB_Popup* pause = GetPausePopup();
    if (pause) pause->OnClose();
    return pause != nullptr;
}

bool UI_Manager::CloseLastPopup() {
    UIB_Popup* last = GetPopupLast();
    if (last) last->OnClose();
    return last != nullptr;
}

void UI_Manager::AskToQuit(ComDelegate quit) {
    OpenMessageBox(eUI_MSG_BTN_TYPE::OkCancel, "T_GameEnd_Sub", std::move(quit), nullptr);
}

bool UI_Manager::IsOpenPausePopup() const {
    return std::all_of(OpendPopupList.begin(), OpendPopupList.end(),
                       [](const qv::Ref<UIB_Popup>& p) { return !p || p->bEnableOpenPausePopup; });
}

void UI_Manager::OnChangeScene() { _CloseAllPopup(); }

void UI_Manager::_CloseAllPopup() {
    // Sweeps newest first until the stack is empty or a sweep closes nothing.
    std::erase_if(OpendPopupList, [](const qv::Ref<UIB_Popup>& p) { return !p; });
    std::size_t before = 0;
    while (!OpendPopupList.empty() && OpendPopupList.size() != before) {
        before = OpendPopupList.size();
        const std::vector<qv::Ref<UIB_Popup>> open(OpendPopupList.rbegin(), OpendPopupList.rend());
        for (const auto& p : open)
            if (p) p->OnClose();
        std::erase_if(OpendPopupList, [](const qv::Ref<UIB_Popup>& p) { return !p; });
    }
    // What declined (two fingers down, a popup that keeps itself open) would outlive its scene on the
    // persistent popup layer: it is taken off the stack and closed as a plain window.
    const std::vector<qv::Ref<UIB_Popup>> declined(OpendPopupList.rbegin(), OpendPopupList.rend());
    OpendPopupList.clear();
    for (const auto& p : declined)
        if (p) p->UIB_Window::OnClose();
    PauseRefCount = 0;
    UProjectMng::TimeScales().TimeScale_UI = 1;
    UProjectMng::CalcTimeScale();
}

void UI_Manager::OnPause() {
    if (++PauseRefCount == 1) {
        UProjectMng::TimeScales().TimeScale_UI = 0;
        UProjectMng::CalcTimeScale();
    }
}

void UI_Manager::OnResume() {
    if (--PauseRefCount == 0) {
        UProjectMng::TimeScales().TimeScale_UI = 1;
        UProjectMng::CalcTimeScale();
    }
}

// ---- message boxes ----

std::string UI_Manager::_GetString(const std::string& id) const {
    // A missing text is reported; the id itself tells the player something.
    std::string text = FText::Get(id);
    return text.empty() ? id : text;
}

UIBP_MessageBox* UI_Manager::OpenMessageBox(eUI_MSG_BTN_TYPE btn_type, const std::string& hash, ComDelegate ok_delegate,
                                            ComDelegate cancel_delegate) {
    return OpenMessageBox_Str(btn_type, _GetString(hash), std::move(ok_delegate), std::move(cancel_delegate));
}

UIBP_MessageBox* UI_Manager::OpenMessageBox_Str(eUI_MSG_BTN_TYPE btn_type, const std::string& body,
                                                ComDelegate ok_delegate, ComDelegate cancel_delegate) {
    UIBP_MessageBox* box = OpenMessageBox();
    if (box) box->SetInfo(btn_type, body, std::move(ok_delegate), std::move(cancel_delegate));
    return box;
}

UIBP_MessageBox* UI_Manager::OpenMessageBox() {
    const auto prefab = qv::Resources::LoadTemplate(MessageBoxPrefab);
    assert_cs::set(prefab != nullptr, "경로 잘못 : " + MessageBoxPrefab);
    return prefab ? OpenPopup<UIBP_MessageBox>(prefab.get()) : nullptr;
}

// ---- goods ----

std::string UI_Manager::GetGoodsImage(eGOODS_TYPE type) const {
    switch (type) {
        case eGOODS_TYPE::Gold: return Tex_Goods_Gold;
        case eGOODS_TYPE::Cristal: return Tex_Goods_Cristal;
        case eGOODS_TYPE::Play: return Tex_Goods_Play;
        default: return {};
    }
}

void UI_Manager::OnNotEnough_Gold(bool gotoShop) {
    if (!gotoShop) {
        OpenMessageBox(eUI_MSG_BTN_TYPE::Done, "T_POP_GOLDPROCESS_INGAME", nullptr, nullptr);
        return;
    }
    CashShopCategory = UIB_CashShop::eCATEGORY::Gold;
    const qv::Ref<UI_Manager> self(this);
    OpenMessageBox(eUI_MSG_BTN_TYPE::OkCancel, "T_POP_GOLDPROCESS", [self] {
        if (self) self->_InitCashShop();
    }, nullptr);
}

void UI_Manager::OnNotEnough_Cristal(bool gotoShop) {
    if (!gotoShop) {
        OpenMessageBox(eUI_MSG_BTN_TYPE::Done, "T_POP_ZEMPROCESS_INGAME", nullptr, nullptr);
        return;
    }
    CashShopCategory = UIB_CashShop::eCATEGORY::Cristal;
    const qv::Ref<UI_Manager> self(this);
    OpenMessageBox(eUI_MSG_BTN_TYPE::OkCancel, "T_POP_ZEMPROCESS", [self] {
        if (self) self->_InitCashShop();
    }, nullptr);
}

void UI_Manager::OnNotEnough_Play() {
    UAccountData* account = UAccountData::Inst();
    const int amount = account ? account->ConsumePlayCountPerPlay : 0;
    const qv::Ref<UI_Manager> self(this);
    OpenMessageBox_Str(eUI_MSG_BTN_TYPE::OkCancel, FText::Format(_GetString("T_POP_BULLETBOX"), {std::to_string(amount)}),
                       [self] {
                           if (self) self->_ChargePlay_ByAd();
                       },
                       nullptr);
}

void UI_Manager::_ChargePlay_ByAd() {
    IRewardedAds* ads = FUiLinks::Get().Ads;
    const qv::Ref<UI_Manager> self(this);
    const bool shown = ads && ads->ShowAd([self] {
        if (self) self->_ChargePlayADSuccess();
    }, nullptr);
    assert_cs::set(shown, "_ChargePlay_ByAd : no advertisement manager");
}

void UI_Manager::_ChargePlayADSuccess() {
    UAccountData* account = UAccountData::Inst();
    if (!account) return;
    account->AddPlay(account->ConsumePlayCountPerPlay);
    account->SaveLocal();
}

void UI_Manager::OnOpenCashShop(UIB_CashShop::eCATEGORY category, int subIndex) {
    CashShopCategory = category;
    CashShopSubIndex = subIndex;
    _InitCashShop();
}

void UI_Manager::_InitCashShop() {
    UIB_CashShop* shop = GetPopup<UIB_CashShop>();
    if (!shop) shop = OpenPopup<UIB_CashShop>(CashShopPrefabPath);
    if (!shop) return;
    if (shop->TGGroup_Category) shop->TGGroup_Category->SelectToggle(static_cast<int>(CashShopCategory), true);
    shop->SetSubIndex(CashShopSubIndex);
}
