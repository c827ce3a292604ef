#pragma once
#include <cstdint>

namespace qv {
class Button;
}
class UIB_Popup;

// The bot's answer to a popup of the stage: the ability it likes best on an offer, the continue when
// the account has the crystals for it, back to the lobby from the result, ready on the boss
// announcement, resume on the pause panel; message boxes are confirmed.
class FAutoPlayStagePopups {
public:
    struct FTap {
        qv::Button* Button = nullptr;
        std::int32_t AbilityID = 0;  // the ability the tap takes, on an offer
    };

    // `randomPicks`: an ability offer is answered with any offer at random.
    static FTap NextTap(UIB_Popup& popup, bool randomPicks = false);
    static bool IsResult(const UIB_Popup& popup);
};
