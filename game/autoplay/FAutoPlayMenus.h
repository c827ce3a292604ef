#pragma once
#include <cstdint>

namespace qv {
class Button;
}
class UIB_Popup;

// Where the bot goes outside a stage, and the button it taps to get there: through the title (the
// touch layer, the terms, the guest sign-in), then in the lobby to the character and the planet it
// was asked for, then into the stage. Message boxes are confirmed and any other popup is closed, as
// a person in a hurry would.
class FAutoPlayMenus {
public:
    std::int32_t CharacterID = 0;  // 0: whatever the account has chosen
    std::int32_t PlanetLevel = 0;  // 0: whatever the account has chosen

    qv::Button* NextTapInTitle() const;
    qv::Button* NextTapInLobby() const;
    // The confirm button of a message box, the close button of any other popup; none for popups that
    // need a decision (the caller knows those).
    static qv::Button* ConfirmOrClose(UIB_Popup& popup);

private:
    qv::Button* _CharacterSelectTap(UIB_Popup& popup) const;
};
