#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/frame/ComDelegate.h"
#include "game/tables/FGoods.h"
#include "game/ui/UIB_Popup.h"

// Button layout of a message box.
enum class eUI_MSG_BTN_TYPE : std::int32_t { Done = 0, OkCancel = 1, Empty = 2 };
std::string ToString(eUI_MSG_BTN_TYPE type);

// The standard message box: a text with one confirm button, OK and Cancel, OK and Cancel with a price,
// or no button at all.
class UIBP_MessageBox : public UIB_Popup {
public:
    qv::Ref<qv::GameObject> Obj_Done;
    qv::Ref<qv::GameObject> Obj_OkCancel;
    qv::Ref<qv::GameObject> Obj_OkCancel_Goods;
    qv::Ref<qv::Image> Img_Goods;
    qv::Ref<qv::Text> T_GoldValue;
    qv::Ref<qv::Text> T_Body;

    void SetInfo(eUI_MSG_BTN_TYPE btn_type, const std::string& body, ComDelegate ok_delegate,
                 ComDelegate cancel_delegate);
    // A price confirmation: the goods icon and the amount beside OK and Cancel.
    void SetInfo_Goods(eGOODS_TYPE type, const std::string& body, std::int64_t val, ComDelegate ok_delegate,
                       ComDelegate cancel_delegate);

    void OnOkButton();
    void OnCancelButton();
    // Forgets both actions, so a box that stays open (two fingers down) runs neither again.
    void OnClose() override;

private:
    static void _SetActive(const qv::Ref<qv::GameObject>& object, bool active);

    ComDelegate OkDelegate;
    ComDelegate CancelDelegate;
};
