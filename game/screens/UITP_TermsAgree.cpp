/*
 * Leads the player through the pages of the terms with a single button and records the consent on
 * the last one. AgreeDepth counts the pages already passed, and OnAgree uses it with the language
 * to choose between turning the page and finishing in _Agree. The popup then closes and calls
 * OkDelegate, which its opener sets after opening it.
 */
#include "game/screens/UITP_TermsAgree.h"

#include "game/account/UGlobalData.h"
#include "game/tables/FText.h"
#include "game/tables/UTableManager.h"
#include "game/ui/UI_Manager.h"

QV_COMPONENT(UITP_TermsAgree) {
    t.Inherit<UIB_Popup>()
        .Field("Obj_RootKr", &UITP_TermsAgree::Obj_RootKr)
        .Field("Obj_Kr01", &UITP_TermsAgree::Obj_Kr01)
        .Field("Obj_Kr02", &UITP_TermsAgree::Obj_Kr02)
        .Field("Obj_RootEn", &UITP_TermsAgree::Obj_RootEn)
        .Field("Obj_En01", &UITP_TermsAgree::Obj_En01)
        .Field("Obj_En02", &UITP_TermsAgree::Obj_En02)
        .Field("Obj_En03", &UITP_TermsAgree::Obj_En03)
        .Field("T_Ok", &UITP_TermsAgree::T_Ok)
        .Method("OnAgree", &UITP_TermsAgree::OnAgree)
        .Method("OnClose", &UITP_TermsAgree::OnClose);
}

namespace {

void SetShown(const qv::Ref<qv::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

void UITP_TermsAgree::Awake() {
    UIB_Popup::Awake();
    _SetOkText("T_START_NEXT");
    AgreeDepth = 0;
    const bool korean = _IsKorean();
    SetShown(Obj_RootKr, korean);
    SetShown(Obj_RootEn, !korean);
    SetShown(Obj_Kr01, true);
    SetShown(Obj_Kr02, false);
    SetShown(Obj_En01, true);
    SetShown(Obj_En02, false);
    SetShown(Obj_En03, false);
}

// Without the table manager the answer is false, so the English pages serve as the fallback, as
// they do for languages other than Korean.
bool UITP_TermsAgree::_IsKorean() const {
    UTableManager* tables = UTableManager::Inst();
    return tables && tables->_String.Language == eLANGUAGE::Korea;
}

void UITP_TermsAgree::_SetOkText(const char* id) {
    if (T_Ok) T_Ok->text = FText::Get(id);
}

// Korean finishes on the second press (depth 0, 1), the rest on the third (depth 0, 1, 2). The
// button text changes to the consent wording on the last page, so the middle English page keeps
// the "next" text.
void UITP_TermsAgree::OnAgree() {
    if (_IsKorean()) {
        if (AgreeDepth == 0) {
            AgreeDepth = 1;
            _SetOkText("T_START_AGREE_YES");
            SetShown(Obj_Kr01, false);
            SetShown(Obj_Kr02, true);
            return;
        }
        _Agree();
        return;
    }
    if (AgreeDepth == 0) {
        AgreeDepth = 1;
        SetShown(Obj_En01, false);
        SetShown(Obj_En02, true);
        SetShown(Obj_En03, false);
        return;
    }
    if (AgreeDepth == 1) {
        AgreeDepth = 2;
        _SetOkText("T_START_AGREE_YES");
        SetShown(Obj_En01, false);
        SetShown(Obj_En02, false);
        SetShown(Obj_En03, true);
        return;
    }
    _Agree();
}

void UITP_TermsAgree::_Agree() {
    if (UGlobalData* global = UGlobalData::Inst()) {
        // Must be set before OkDelegate runs: the title's BeginLogin reads this flag again and
        // would reopen the terms if it were still false.
        global->GetGlobalData().TermsAgree = true;
        global->SaveGlobalData();
    }
    // Taken first: the close may destroy this popup.
    ComDelegate then = OkDelegate;
    // Calls the base by name, because this class's own OnClose shows the reminder and leaves the
    // popup open.
    UIB_Popup::OnClose();
    if (then) then();
}

void UITP_TermsAgree::OnClose() {
    if (UI_Manager* ui = UI_Manager::Inst())
        ui->OpenMessageBox(eUI_MSG_BTN_TYPE::Done, "T_START_AGREE", nullptr, nullptr);
}
