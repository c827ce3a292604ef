/*
 * Ties an icon to one buff: SetInfo draws the picture and background once, and Update then follows
 * the buff's remaining life through the mask.
 */
#include "game/screens/UIGE_Buff.h"

#include "engine/assets/TypeRegistry.h"
#include "game/actors/FBuffElement.h"
#include "game/frame/UResourcesMng.h"
#include "game/frame/assert_cs.h"

QV_COMPONENT(UIGE_Buff) {
    t.Field("Img_Icon", &UIGE_Buff::Img_Icon)
        .Field("Img_Mask", &UIGE_Buff::Img_Mask)
        .Field("Img_BG", &UIGE_Buff::Img_BG);
}

// A null buff clears the link, so Update stops reading it; the sprites stay as they were.
void UIGE_Buff::SetInfo(const FBuffElement* buff) {
    assert_cs::set(buff != nullptr);
    BuffElement = buff;
    if (!buff) return;
    if (Img_Icon) Img_Icon->sprite = "InGame/Buff/" + buff->TableInfo.BuffIcon;
    const UResourcesMng* res = UResourcesMng::Inst();
    if (Img_BG && res) {
        if (buff->TableInfo.BuffKind == eBUFF_KIND::Debuff) Img_BG->sprite = res->Icon_BuffNegativeBG;
        else if (buff->TableInfo.BuffKind == eBUFF_KIND::Buff) Img_BG->sprite = res->Icon_BuffPositiveBG;
    }
    // Sets the mask at once, so it does not show an old fill until the next update.
    Update();
}

void UIGE_Buff::Update() {
    // A life rate of 0.25 fills the mask to 0.75.
    if (BuffElement && Img_Mask) Img_Mask->fillAmount = 1.0f - BuffElement->GetLifeRate();
}
