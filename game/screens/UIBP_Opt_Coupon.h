#pragma once
#include <cstddef>

#include "engine/core/Object.h"
#include "engine/ui/InputField.h"
#include "game/ui/UIB_Popup.h"

// Coupon entry: a code of the coupon table pays its rewards once per account.
class UIBP_Opt_Coupon : public UIB_Popup {
public:
    // Longer input is no code of ours; it is refused without a table lookup.
    static constexpr std::size_t MaxCouponLength = 32;

    qv::Ref<qv::InputField> IF_Coupon;

    void OnSubmit();
};
