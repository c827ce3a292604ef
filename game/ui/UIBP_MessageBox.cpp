/*
 * Fills one popup template for its different button layouts and runs the stored action of the
 * pressed button before closing. SetInfo and SetInfo_Goods both store the two actions, write the
 * text and choose the button group, so either can be called again on a box that is already open.
 * Both button handlers end in OnClose, which drops the actions and leaves the closing itself to
 * UIB_Popup.
 */
#include "game/ui/UIBP_MessageBox.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "game/frame/assert_cs.h"
#include "game/ui/UI_Manager.h"

QV_COMPONENT(UIBP_MessageBox) {
    t.Inherit<UIB_Popup>()
        .Field("Obj_Done", &UIBP_MessageBox::Obj_Done)
        .Field("Obj_OkCancel", &UIBP_MessageBox::Obj_OkCancel)
        .Field("Obj_OkCancel_Goods", &UIBP_MessageBox::Obj_OkCancel_Goods)
        .Field("Img_Goods", &UIBP_MessageBox::Img_Goods)
        .Field("T_GoldValue", &UIBP_MessageBox::T_GoldValue)
        .Field("T_Body", &UIBP_MessageBox::T_Body)
        .Method("OnOkButton", &UIBP_MessageBox::OnOkButton)
        .Method("OnCancelButton", &UIBP_MessageBox::OnCancelButton);
}

std::string ToString(eUI_MSG_BTN_TYPE type) {
    switch (type) {
        case eUI_MSG_BTN_TYPE::Done: return "Done";
        case eUI_MSG_BTN_TYPE::OkCancel: return "OkCancel";
        case eUI_MSG_BTN_TYPE::Empty: return "Empty";
    }
    // A value outside the enum gives its number, so the report in SetInfo still shows what was
    // passed.
    return std::to_string(static_cast<int>(type));
}

void UIBP_MessageBox::_SetActive(const qv::Ref<qv::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

void UIBP_MessageBox::SetInfo(eUI_MSG_BTN_TYPE btn_type, const std::string& body, ComDelegate ok_delegate,
                              ComDelegate cancel_delegate) {
    OkDelegate = std::move(ok_delegate);
    CancelDelegate = std::move(cancel_delegate);
    if (T_Body) T_Body->text = body;
    // Hidden whatever the type, since an earlier SetInfo_Goods on the same box may have shown it.
    _SetActive(Obj_OkCancel_Goods, false);
    switch (btn_type) {
        case eUI_MSG_BTN_TYPE::Done:
        case eUI_MSG_BTN_TYPE::OkCancel:
        case eUI_MSG_BTN_TYPE::Empty:
            // Empty matches neither comparison, so both groups are hidden and the box has no
            // button.
            _SetActive(Obj_Done, btn_type == eUI_MSG_BTN_TYPE::Done);
            _SetActive(Obj_OkCancel, btn_type == eUI_MSG_BTN_TYPE::OkCancel);
            break;
        default: assert_cs::def(ToString(btn_type)); break;
    }
}

void UIBP_MessageBox::SetInfo_Goods(eGOODS_TYPE type, const std::string& body, std::int64_t val,
                                    ComDelegate ok_delegate, ComDelegate cancel_delegate) {
    // Without an image or a UI manager the template's own sprite stays.
    if (Img_Goods)
        if (UI_Manager* ui = UI_Manager::Inst()) Img_Goods->sprite = ui->GetGoodsImage(type);
    OkDelegate = std::move(ok_delegate);
    CancelDelegate = std::move(cancel_delegate);
    if (T_Body) T_Body->text = body;
    if (T_GoldValue) T_GoldValue->text = std::to_string(val);
    _SetActive(Obj_Done, false);
    _SetActive(Obj_OkCancel, false);
    _SetActive(Obj_OkCancel_Goods, true);
}

void UIBP_MessageBox::OnOkButton() {
    // Taken out first: the action may open another box or change this one.
    if (ComDelegate ok = OkDelegate; ok) ok();
    OnClose();
}

void UIBP_MessageBox::OnCancelButton() {
    // Copied first as in OnOkButton; with no action set, the button just closes the box.
    if (ComDelegate cancel = CancelDelegate; cancel) cancel();
    OnClose();
}

void UIBP_MessageBox::OnClose() {
    OkDelegate.Clear();
    CancelDelegate.Clear();
    UIB_Popup::OnClose();
}
