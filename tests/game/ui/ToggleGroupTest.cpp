/*
 * Checks how a group of toggles keeps one entry selected and whom it tells about it. The fixture
 * builds two groups from JSON, Tabs with three entries and Other with two, where a selection in
 * Tabs clears Other. Each test calls Make first and then usually a frame, because the default
 * selection is applied when the group starts. Listeners on the entries of Tabs collect names in
 * fired, which together with the toggle states and the number of change sounds shows what a tap or
 * SelectToggle did.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/frame/USoundManager.h"
#include "game/ui/UToggleControl.h"
#include "game/ui/UToggleGroupControl.h"
#include "tests/game/ui/UiTest.h"

namespace {

// Builds one entry: a toggle tied to its group by the group's name, with a label child showing the
// entry's own name. The strings go into the JSON unescaped, so they must not contain quotes.
std::string Entry(const std::string& name, const std::string& group) {
    return R"({"name": ")" + name +
           R"(", "components": [{"type": "Toggle"}, {"type": "UToggleControl", "ToggleGroupControl": ")" + group +
           R"("}], "children": [{"name": "Label", "components": [{"type": "Text", "text": ")" + name + R"("}]}]})";
}

// Tabs (three entries) whose selection clears Other (two entries).
std::string Groups(int tabsDefault) {
    return R"({"name": "Root", "children": [
      {"name": "Tabs", "components": [{"type": "UToggleGroupControl", "ToggleChangeSound": "Sound/SFX_Toggle",
         "OffGroupList": ["Other"], "DefaultSelectIndex": )" +
           std::to_string(tabsDefault) + R"(}], "children": [)" + Entry("A", "Tabs") + "," + Entry("B", "Tabs") + "," +
           Entry("C", "Tabs") + R"(]},
      {"name": "Other", "components": [{"type": "UToggleGroupControl", "DefaultSelectIndex": 0}], "children": [)" +
           Entry("X", "Other") + "," + Entry("Y", "Other") + R"(]}]})";
}

class ToggleGroupTest : public UiTest {
protected:
    // Listeners are attached before any frame runs, so the selection made at the start is recorded
    // in fired as well. A tabsDefault of -1 means no entry is selected at the start.
    void Make(int tabsDefault = 0) {
        root = InstantiateJson(Groups(tabsDefault), &ui->Tr_Popup->transform());
        ASSERT_NE(root, nullptr);
        tabs = Child(root, "Tabs")->GetComponent<UToggleGroupControl>();
        other = Child(root, "Other")->GetComponent<UToggleGroupControl>();
        for (const char* name : {"A", "B", "C"}) {
            UToggleControl* tg = Child(tabs, name)->GetComponent<UToggleControl>();
            tg->ToggleOnEvent.AddListener([this, tg] { fired.push_back(tg->gameObject().name()); });
            entries.push_back(tg);
        }
    }
    // Calls the toggle's click handler directly, so no pointer position or hit test is involved.
    void Tap(int index) { entries[static_cast<std::size_t>(index)]->GetToggle()->OnPointerClick(qv::PointerEvent{}); }
    std::vector<bool> States() {
        std::vector<bool> on;
        for (UToggleControl* tg : entries) on.push_back(tg->GetToggle()->isOn);
        return on;
    }
    // Each matching source adds 1, so the result is the number of change sounds in the play list,
    // not just whether one played.
    int ChangeSounds() {
        int n = 0;
        for (const auto& source : USoundManager::Inst()->SourcePlayList)
            n += source && source->clip && source->clip->name() == "SFX_Toggle";
        return n;
    }

    qv::GameObject* root = nullptr;
    UToggleGroupControl* tabs = nullptr;
    UToggleGroupControl* other = nullptr;
    std::vector<UToggleControl*> entries;
    std::vector<std::string> fired;
};

TEST_F(ToggleGroupTest, TheFirstSelectionIsSilentAndTappingTheSelectedEntryDoesNothing) {
    Make(0);
    Frame();
    EXPECT_EQ(fired, std::vector<std::string>{"A"});
    EXPECT_EQ(ChangeSounds(), 0);
    Tap(0);
    EXPECT_EQ(States(), (std::vector{true, false, false}));
    EXPECT_EQ(fired.size(), 1u);
    Tap(2);
    EXPECT_EQ(States(), (std::vector{false, false, true}));
    // Only the entry that turns on is reported: A goes off when C is tapped, yet A is not listed a
    // second time.
    EXPECT_EQ(fired, (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(ChangeSounds(), 1);
    EXPECT_EQ(tabs->GetSelectIndex(), 2);
    // Labels follow the selection.
    EXPECT_EQ(Child(entries[2], "Label")->GetComponent<qv::Text>()->color, tabs->SelectColor);
    EXPECT_EQ(Child(entries[0], "Label")->GetComponent<qv::Text>()->color,
              (qv::Vec4{129 / 255.0f, 189 / 255.0f, 1, 1}));
}

// Before the start, a request is only remembered: GetSelectIndex already answers 2 while all
// toggles are still off. The first frame applies it in place of the default 0, and silently, as a
// first selection.
TEST_F(ToggleGroupTest, ASelectionAskedBeforeTheStartWaitsForIt) {
    Make(0);
    tabs->SelectToggle(1, false);
    tabs->SelectToggle(2, true);  // only the last request counts
    EXPECT_EQ(tabs->GetSelectIndex(), 2);
    EXPECT_EQ(States(), (std::vector{false, false, false}));
    Frame();
    EXPECT_EQ(States(), (std::vector{false, false, true}));
    EXPECT_EQ(fired, std::vector<std::string>{"C"});
    EXPECT_EQ(ChangeSounds(), 0);
}

TEST_F(ToggleGroupTest, SelectingTheCurrentEntryFiresOnlyAfterTheGroupForgotIt) {
    Make(1);
    Frame();
    fired.clear();
    tabs->SelectToggle(1, true);
    EXPECT_TRUE(fired.empty());
    // Disabling and enabling makes the group forget its index, while B's toggle stays on.
    // Selecting B again therefore counts as a change: it fires and plays the sound, although the
    // toggle itself does not move.
    tabs->SetEnabled(false);
    tabs->SetEnabled(true);
    EXPECT_EQ(tabs->GetSelectIndex(), -1);
    EXPECT_EQ(States(), (std::vector{false, true, false})) << "the widgets keep their states";
    tabs->SelectToggle(1, true);
    EXPECT_EQ(fired, std::vector<std::string>{"B"});
    EXPECT_EQ(ChangeSounds(), 1);
}

TEST_F(ToggleGroupTest, SelectingWithoutTheEventSwitchesSilentlyAndRestoresTheSwitch) {
    Make(0);
    Frame();
    fired.clear();
    tabs->SelectToggle(2, false);
    EXPECT_EQ(States(), (std::vector{false, false, true}));
    EXPECT_TRUE(fired.empty());
    EXPECT_TRUE(tabs->GetSendEvent());
    // The silent selection must not leave events switched off, neither on the group nor on its
    // entries, or later taps would go unreported.
    for (UToggleControl* tg : entries) EXPECT_TRUE(tg->SendEvent);
    tabs->SelectToggle(-1, true);
    EXPECT_EQ(tabs->GetSelectIndex(), 2) << "a negative index changes nothing";
}

TEST_F(ToggleGroupTest, AGroupInTheOffListLosesItsSelection) {
    Make(0);
    Frame();
    EXPECT_EQ(other->GetSelectIndex(), 0);
    Tap(1);
    // Tapping B in Tabs clears Other, whose X was on by default: its index becomes -1 and X's
    // toggle goes off, while Tabs keeps index 1.
    EXPECT_EQ(other->GetSelectIndex(), -1);
    EXPECT_FALSE(Child(other, "X")->GetComponent<qv::Toggle>()->isOn);
    EXPECT_EQ(tabs->GetSelectIndex(), 1);
}

TEST_F(ToggleGroupTest, WithoutADefaultNothingIsSelectedAndUnselectClears) {
    Make(-1);
    EXPECT_EQ(tabs->GetSelectIndex(), -1);
    Frame();
    EXPECT_EQ(tabs->GetSelectIndex(), -1);
    EXPECT_TRUE(fired.empty());
    Tap(0);
    // Unlike tapping the selected entry, which changes nothing, this turns it off and leaves the
    // group with no selection.
    tabs->UnselectToggle();
    EXPECT_EQ(States(), (std::vector{false, false, false}));
    EXPECT_EQ(tabs->GetSelectToggle(), nullptr);
    tabs->SetInteractable(false);
    for (UToggleControl* tg : entries) EXPECT_FALSE(tg->GetToggle()->interactable);
}

// Outside a group, the event runs for switching on and for switching off, so two changes give a
// count of 2. The listener from the template makes the panel's active state follow the toggle.
TEST_F(ToggleGroupTest, ALoneToggleReportsBothChanges) {
    qv::GameObject* box = InstantiateJson(R"({"name": "Check", "components": [{"type": "Toggle"},
      {"type": "UToggleControl", "ToggleOnEvent": [{"target": "", "method": "OnActiveGameObjectByOn", "arg": "Panel"}]}],
      "children": [{"name": "Panel"}]})");
    ASSERT_NE(box, nullptr);
    auto* tg = box->GetComponent<UToggleControl>();
    int changes = 0;
    tg->ToggleOnEvent.AddListener([&] { ++changes; });
    qv::GameObject* panel = Child(tg, "Panel");
    tg->GetToggle()->SetIsOn(true);
    EXPECT_TRUE(panel->activeSelf());
    tg->GetToggle()->SetIsOn(false);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(changes, 2);
}

}  // namespace
