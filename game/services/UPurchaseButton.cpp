/*
 * Connects the button on the same object to the offer at start. Each click begins a purchase
 * without callbacks, and the listener's Ref covers a component destroyed before its button.
 */
#include "game/services/UPurchaseButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"
#include "game/frame/assert_cs.h"

QV_COMPONENT(UPurchaseButton) { t.Field("Purchase", &UPurchaseButton::Purchase); }

void UPurchaseButton::Start() {
    auto* button = gameObject().GetComponent<qv::Button>();
    assert_cs::set(button, "UPurchaseButton : " + gameObject().name() + " has no button");
    if (!button) return;
    const qv::Ref<UPurchaseButton> self(this);
    button->onClick.AddListener([self] {
        if (self) self->Purchase.OnPurchase(nullptr, nullptr);
    });
}
