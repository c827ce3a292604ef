#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/InputField.h"
#include "game/tables/FTable_Coupon.h"
#include "game/ui/UIB_Popup.h"

// Coupon entry: a code of the coupon table pays its rewards once per account.
class UIBP_Opt_Coupon : public UIB_Popup {
public:
    // Longer input is no code of ours; it is refused without a table lookup.
    static constexpr std::size_t MaxCouponLength = 32;

    enum class eCOUPON_CHECK { Accepted, AlreadyUsed, Unknown };
    struct FCouponCheck {
        eCOUPON_CHECK Result = eCOUPON_CHECK::Unknown;
        const FTable_Coupon::INFO* Coupon = nullptr;  // the row to pay; only when Accepted
    };

    // What the typed `code` is for an account that used `used`: only a table code, exactly as written
    // there, is accepted, and only once.
    static FCouponCheck CheckCode(const FTable_Coupon& table, const std::vector<std::string>& used,
                                  std::string_view code);

    qv::Ref<qv::InputField> IF_Coupon;

    void OnSubmit();
};
