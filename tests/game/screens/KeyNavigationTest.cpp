/*
 * Sends key presses through the engine's input queue and checks who receives them: the cards of an
 * open offer, or the character once play resumes. The UI navigator's current selection tells the
 * two apart, since it must be null while the stage is being played.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/UiSystem.h"
#include "game/abilities/UAbilityMng.h"
#include "game/screens/UIGP_AbilitySelect.h"
#include "game/screens/UIGP_Pause.h"
#include "tests/game/screens/HudTestKit.h"

namespace {

// The keyboard on a real stage: the keys steer the character while the stage is in play, and
// reach the buttons of a popup that covers it.
class KeyNavigationTest : public HudTest {
protected:
    void Key(qv::Key key) {
        engine.input().QueueKey(key, true);
        Step(kFrame);
        engine.input().QueueKey(key, false);
        Step(kFrame);
    }
    qv::Selectable* Lit() { return qv::UiSystem::Get().navigator().current(); }
};

TEST_F(KeyNavigationTest, TheOfferTakesTheKeysAndThePlayingStageLeavesThemToTheCharacter) {
    EnterStage();
    auto* offer = Popup<UIGP_AbilitySelect>();
    ASSERT_NE(offer, nullptr);
    // A copy, because the popup is gone by the time the picked ability is compared with its
    // offers.
    const auto ids = offer->AbilityIDs;
    Key(qv::Key::Right);
    ASSERT_NE(Lit(), nullptr) << "the offer's cards can be reached";
    Key(qv::Key::Enter);
    Step(kFrame);
    ASSERT_EQ(Popup<UIGP_AbilitySelect>(), nullptr) << "Enter picked a card";
    int owned = 0;
    for (const UAbilityMng::FPossessedAbility& a : Abilities()->GetTotalAbilityList())
        owned += std::find(ids.begin(), ids.end(), a.TableInfo.ID) != ids.end();
    EXPECT_EQ(owned, 1) << "one of the three offers";

    Step(kFrame);
    EXPECT_EQ(Lit(), nullptr) << "the highlight rests while the joystick is in reach";
    // Up would move a highlight and Enter would press it, so together they would expose a HUD
    // button that still listens.
    Key(qv::Key::Up);
    Key(qv::Key::Enter);
    EXPECT_EQ(Lit(), nullptr);
    EXPECT_EQ(Popup<UIGP_Pause>(), nullptr) << "Enter pressed no HUD button";
}

}  // namespace
