/*
 * Registers the shop's tab group so that templates can fill it in.
 */
#include "game/ui/UIB_CashShop.h"

#include "engine/assets/TypeRegistry.h"

QV_COMPONENT(UIB_CashShop) { t.Inherit<UIB_Popup>().Field("TGGroup_Category", &UIB_CashShop::TGGroup_Category); }
