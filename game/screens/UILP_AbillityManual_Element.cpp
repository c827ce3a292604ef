/*
 * Fills one manual entry from its table row: the icon's name is appended to the ability icon
 * folder, and both texts are looked up by hash. Widgets that are not set are skipped.
 */
#include "game/screens/UILP_AbillityManual_Element.h"

#include "engine/assets/TypeRegistry.h"
#include "game/screens/FLobbyText.h"

QV_COMPONENT(UILP_AbillityManual_Element) {
    t.Field("Img_Icon", &UILP_AbillityManual_Element::Img_Icon)
        .Field("T_Title", &UILP_AbillityManual_Element::T_Title)
        .Field("T_Description", &UILP_AbillityManual_Element::T_Description);
}

void UILP_AbillityManual_Element::SetInfo(const FTable_Ability::INFO& info) {
    if (Img_Icon) Img_Icon->sprite = "InGame/Ability/Icon/" + info.AbilityIcon;
    if (T_Title) T_Title->text = FLobbyText::ByHash(info.NameHash);
    if (T_Description) T_Description->text = FLobbyText::ByHash(info.DescriptionHash);
}
