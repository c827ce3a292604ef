/*
 * Keeps the open popups in a list, newest last, together with the pause they cause, and builds
 * message boxes on top of that. Both ways of opening make a copy, check that it carries a popup
 * component and end in _PostOpenPopup, which records it; ClosePopup undoes that step. The list
 * entries can become empty, so each walk over them tests for it. PauseRefCount ties the popups to
 * the UI time scale, so pauses and resumes must stay paired.
 */
#include "game/ui/FPopupStack.h"

#include <algorithm>

#include "engine/assets/Resources.h"
#include "game/frame/UProjectMng.h"
#include "game/frame/UResourcesMng.h"
#include "game/tables/FText.h"

// ---- popups and pause ----

qv::Transform* FPopupStack::_PopupLayer() const { return Tr_Popup ? &Tr_Popup->transform() : nullptr; }

UIB_Popup* FPopupStack::_PopupOf(qv::GameObject* copy, const std::string& source) {
    UIB_Popup* popup = copy->GetComponent<UIB_Popup>();
    assert_cs::set(popup != nullptr, source);
    // Not a dialog: the copy goes again and nothing is opened.
    if (!popup) qv::GameObject::Destroy(copy);
    return popup;
}

UIB_Popup* FPopupStack::OpenPopup(const qv::Template* prefab) {
    assert_cs::set(prefab != nullptr, "OpenPopup : no template");
    if (!prefab) return nullptr;
    qv::GameObject* copy = qv::Resources::Instantiate(*prefab, _PopupLayer());
    assert_cs::set(copy != nullptr, "OpenPopup : " + prefab->source());
    if (!copy) return nullptr;
    UIB_Popup* popup = _PopupOf(copy, prefab->source());
    return popup ? _PostOpenPopup(popup) : nullptr;
}

UIB_Popup* FPopupStack::OpenPopup(const FUIPrefabPath& path) {
    const std::string fullPath = path.GetPath();
    const auto prefab = UResourcesMng::GetTransientPrefab(fullPath);
    // A prefab that was not found and a copy that failed both end as null and share the report
    // below, which names the full path.
    qv::GameObject* copy = prefab ? qv::Resources::Instantiate(*prefab, _PopupLayer()) : nullptr;
    assert_cs::set(copy != nullptr, "경로 잘못 : " + fullPath);
    if (!copy) return nullptr;
    UIB_Popup* popup = _PopupOf(copy, fullPath);
    return popup ? _PostOpenPopup(popup) : nullptr;
}

UIB_Popup* FPopupStack::_PostOpenPopup(UIB_Popup* popup) {
    assert_cs::set(popup, "OpenPopup : no popup");
    if (!popup) return nullptr;
    if (Tr_Popup) popup->transform().SetParent(&Tr_Popup->transform(), false);
    const bool known = std::any_of(OpendPopupList.begin(), OpendPopupList.end(),
                                   [popup](const qv::Ref<UIB_Popup>& p) { return p.get() == popup; });
    assert_cs::set(!known, "OpenPopup : already open");
    OpendPopupList.emplace_back(popup);
    // ClosePopup reads the same flag to decide on the resume, so bAutoPause must not change while
    // the popup is open, or the pause count loses its pair.
    if (popup->bAutoPause) OnPause();
    return popup;
}

// Needs a live popup, as the pointer is used without a test. Besides this popup, entries that have
// become empty are dropped too.
void FPopupStack::ClosePopup(UIB_Popup* popup) {
    if (popup->bAutoPause) OnResume();
    std::erase_if(OpendPopupList, [popup](const qv::Ref<UIB_Popup>& p) { return !p || p.get() == popup; });
    // Walks a copy of the list, because a refresh may open or close popups and so change the list
    // itself.
    for (const auto& p : std::vector(OpendPopupList))
        if (p) p->OnRefreshPopup();
}

UIB_Popup* FPopupStack::GetPopupLast() const {
    // Searches from the newest end and passes over empty entries, so the result is the latest
    // popup that still exists.
    for (auto it = OpendPopupList.rbegin(); it != OpendPopupList.rend(); ++it)
        if (*it) return it->get();
    return nullptr;
}

UIB_Popup* FPopupStack::GetPausePopup() const {
    for (const auto& p : OpendPopupList)
        if (p && p->IsPausePopup()) return p.get();
    return nullptr;
}

bool FPopupStack::ClosePausePopup() {
    UIB_Popup* pause = GetPausePopup();
    if (pause) pause->OnClose();
    // True means that a pause popup was found and asked to close; OnClose may still decline.
    return pause != nullptr;
}

bool FPopupStack::CloseLastPopup() {
    UIB_Popup* last = GetPopupLast();
    if (last) last->OnClose();
    return last != nullptr;
}

void FPopupStack::AskToQuit(ComDelegate quit) {
    // The second argument is a text id that OpenMessageBox looks up; cancelling runs nothing.
    OpenMessageBox(eUI_MSG_BTN_TYPE::OkCancel, "T_GameEnd_Sub", std::move(quit), nullptr);
}

bool FPopupStack::IsOpenPausePopup() const {
    // One popup that forbids it is enough to block the pause popup; with nothing open the answer
    // is true.
    return std::all_of(OpendPopupList.begin(), OpendPopupList.end(),
                       [](const qv::Ref<UIB_Popup>& p) { return !p || p->bEnableOpenPausePopup; });
}

void FPopupStack::OnChangeScene() { _CloseAllPopup(); }

void FPopupStack::_CloseAllPopup() {
    // Sweeps newest first until the stack is empty or a sweep closes nothing.
    std::erase_if(OpendPopupList, [](const qv::Ref<UIB_Popup>& p) { return !p; });
    std::size_t before = 0;
    // The size before each sweep shows whether it achieved anything: if one sweep goes from 3
    // popups to 1 and the next leaves 1, the sizes match and the loop ends. Without this test a
    // popup that declines would keep it running forever.
    while (!OpendPopupList.empty() && OpendPopupList.size() != before) {
        before = OpendPopupList.size();
        // A reversed copy, because OnClose can remove entries from the list during the walk.
        const std::vector<qv::Ref<UIB_Popup>> open(OpendPopupList.rbegin(), OpendPopupList.rend());
        for (const auto& p : open)
            if (p) p->OnClose();
        std::erase_if(OpendPopupList, [](const qv::Ref<UIB_Popup>& p) { return !p; });
    }
    // What declined (two fingers down, a popup that keeps itself open) would outlive its scene on the
    // persistent popup layer: it is taken off the stack and closed as a plain window.
    const std::vector<qv::Ref<UIB_Popup>> declined(OpendPopupList.rbegin(), OpendPopupList.rend());
    // Emptied before the remaining windows close, so the stack no longer lists them while their
    // closing code runs.
    OpendPopupList.clear();
    // The qualified call bypasses the popup's own override of OnClose, which is where it could
    // decline again.
    for (const auto& p : declined)
        if (p) p->UIB_Window::OnClose();
    // Popups closed as plain windows may leave their pauses uncounted, so the count and the time
    // scale are reset directly instead of through OnResume.
    PauseRefCount = 0;
    UProjectMng::TimeScales().TimeScale_UI = 1;
    UProjectMng::CalcTimeScale();
}

void FPopupStack::OnPause() {
    // Only the step from 0 to 1 stops UI time. With two pausing popups the count goes 1, 2;
    // closing one leaves 1 and time stays stopped, and closing the other reaches 0 and starts it
    // again.
    if (++PauseRefCount == 1) {
        UProjectMng::TimeScales().TimeScale_UI = 0;
        UProjectMng::CalcTimeScale();
    }
}

void FPopupStack::OnResume() {
    // Each call must answer an earlier OnPause: from 0 the count would drop to -1, and the next
    // pause would only reach 0 and stop nothing.
    if (--PauseRefCount == 0) {
        UProjectMng::TimeScales().TimeScale_UI = 1;
        UProjectMng::CalcTimeScale();
    }
}

// ---- message boxes ----

std::string FPopupStack::_GetString(const std::string& id) {
    // A missing text is reported; the id itself tells the player something.
    std::string text = FText::Get(id);
    return text.empty() ? id : text;
}

UIBP_MessageBox* FPopupStack::OpenMessageBox(eUI_MSG_BTN_TYPE btn_type, const std::string& hash,
                                             ComDelegate ok_delegate, ComDelegate cancel_delegate) {
    // Despite its name, hash is a text id; it is turned into the shown text here, while
    // OpenMessageBox_Str takes the finished text.
    return OpenMessageBox_Str(btn_type, _GetString(hash), std::move(ok_delegate), std::move(cancel_delegate));
}

UIBP_MessageBox* FPopupStack::OpenMessageBox_Str(eUI_MSG_BTN_TYPE btn_type, const std::string& body,
                                                 ComDelegate ok_delegate, ComDelegate cancel_delegate) {
    UIBP_MessageBox* box = OpenMessageBox();
    // When no box could be opened, both delegates are dropped without being called, and the caller
    // gets null.
    if (box) box->SetInfo(btn_type, body, std::move(ok_delegate), std::move(cancel_delegate));
    return box;
}

UIBP_MessageBox* FPopupStack::OpenMessageBox() {
    const auto prefab = qv::Resources::LoadTemplate(MessageBoxPrefab);
    assert_cs::set(prefab != nullptr, "경로 잘못 : " + MessageBoxPrefab);
    // The local prefab holds the template while OpenPopup copies from the plain pointer.
    return prefab ? OpenPopup<UIBP_MessageBox>(prefab.get()) : nullptr;
}
