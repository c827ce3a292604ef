/*
 * Drives message boxes, the dialogs for goods that have run out, and the cash shop through the UI
 * manager without checking pixels. Tests open a popup, press its buttons by their path in the
 * object tree, then look at the shown groups, the text, the action counters and the popup list. A
 * closed box leaves the list at once but its object lives until the next frame, so several tests
 * step a frame before checking for destruction. The shop tests use a small template of their own
 * and a subclass that records what it was asked to show.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/TypeRegistry.h"
#include "game/frame/USoundManager.h"
#include "game/ui/UToggleControl.h"
#include "game/ui/UI_Manager.h"
#include "tests/game/ui/UiTest.h"

namespace {

class MessageBoxTest : public UiTest {
protected:
    // Counts how often the two actions of a box ran, so a repeated or wrong call shows up as a
    // number.
    struct Calls {
        int ok = 0;
        int cancel = 0;
    };
    // The actions hold a reference to calls, so calls must still exist whenever a button of the
    // box is pressed.
    UIBP_MessageBox* Open(eUI_MSG_BTN_TYPE type, Calls& calls) {
        return ui->OpenMessageBox_Str(
            type, "body", [&calls] { ++calls.ok; }, [&calls] { ++calls.cancel; });
    }
    // The tests refer to these by index: 0 is the single-button group, 1 the two-button group and
    // 2 the price group.
    static constexpr const char* kGroups[] = {"Panel/Done", "Panel/OkCancel", "Panel/OkCancel_Goods"};
};

TEST_F(MessageBoxTest, EachLayoutShowsItsButtonGroup) {
    struct Case {
        eUI_MSG_BTN_TYPE type;
        bool done, okCancel;
    };
    for (const Case& c : {Case{eUI_MSG_BTN_TYPE::Done, true, false}, Case{eUI_MSG_BTN_TYPE::OkCancel, false, true},
                          Case{eUI_MSG_BTN_TYPE::Empty, false, false}}) {
        Calls calls;
        UIBP_MessageBox* box = Open(c.type, calls);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->T_Body->text, "body");
        EXPECT_EQ(Shown(box, kGroups[0]), c.done) << ToString(c.type);
        EXPECT_EQ(Shown(box, kGroups[1]), c.okCancel) << ToString(c.type);
        EXPECT_FALSE(Shown(box, kGroups[2])) << ToString(c.type);
    }

    // The price layout is filled by its own method after an opening without arguments. The amount
    // is expected as plain digits, with no group separators.
    UIBP_MessageBox* price = ui->OpenMessageBox();
    price->SetInfo_Goods(eGOODS_TYPE::Cristal, "buy?", 1234567890, nullptr, nullptr);
    EXPECT_FALSE(Shown(price, kGroups[0]));
    EXPECT_FALSE(Shown(price, kGroups[1]));
    EXPECT_TRUE(Shown(price, kGroups[2]));
    EXPECT_EQ(price->T_GoldValue->text, "1234567890");
    EXPECT_EQ(price->Img_Goods->sprite, "Common/UI/Texture/Goods_Cristal");
    EXPECT_EQ(price->T_Body->text, "buy?");

    // A layout without a case keeps the groups as they are.
    qv::LogCapture log;
    // The value 7 matches no layout, so the call logs it at the end of its message and still hides
    // the price group shown just before.
    price->SetInfo(static_cast<eUI_MSG_BTN_TYPE>(7), "odd", nullptr, nullptr);
    EXPECT_TRUE(log.Contains("Default 정의 안됨 : 7"));
    EXPECT_FALSE(Shown(price, kGroups[2])) << "the price group is always hidden by SetInfo";
}

TEST_F(MessageBoxTest, EachButtonRunsItsActionOnceAndCloses) {
    struct Case {
        eUI_MSG_BTN_TYPE type;
        const char* button;
        int ok, cancel;
    };
    for (const Case& c : {Case{eUI_MSG_BTN_TYPE::Done, "Panel/Done/Btn_Ok", 1, 0},
                          Case{eUI_MSG_BTN_TYPE::OkCancel, "Panel/OkCancel/Btn_Ok", 1, 0},
                          Case{eUI_MSG_BTN_TYPE::OkCancel, "Panel/OkCancel/Btn_Cancel", 0, 1}}) {
        Calls calls;
        UIBP_MessageBox* box = Open(c.type, calls);
        // The raw pointer cannot tell whether the box still exists, so this reference is taken
        // while the box is alive and tests false once it is destroyed.
        const qv::Ref<UIBP_MessageBox> ref(box);
        Click(box, c.button);
        // The object still exists here because no frame has passed, so the press reaches it; the
        // counters staying at 1 and 0 show that the action does not run twice.
        Click(box, c.button);  // a second tap in the same frame
        EXPECT_EQ(calls.ok, c.ok) << c.button;
        EXPECT_EQ(calls.cancel, c.cancel) << c.button;
        EXPECT_FALSE(ui->IsOpenPopup());
        Frame();
        EXPECT_FALSE(ref) << "the box is destroyed";
    }
}

// Both actions are null, and pressing Cancel must still close the box.
TEST_F(MessageBoxTest, OkAndCancelActionsMayBeNone) {
    UIBP_MessageBox* box = ui->OpenMessageBox_Str(eUI_MSG_BTN_TYPE::OkCancel, "b", nullptr, nullptr);
    Click(box, "Panel/OkCancel/Btn_Cancel");
    EXPECT_FALSE(ui->IsOpenPopup());
}

// Separates running an action from closing. With two touches down, OK runs its action but the box
// stays last in the list; after the fingers lift, a second OK closes it and the count stays at 1,
// so an action is used up by its first run.
TEST_F(MessageBoxTest, WithTwoFingersDownThePressRunsTheActionButTheBoxStays) {
    Calls calls;
    UIBP_MessageBox* box = Open(eUI_MSG_BTN_TYPE::OkCancel, calls);
    engine.input().SetMultiTouchEnabled(true);  // the title screen switches it off, a stage on
    engine.input().QueueTouch(1, {5, 5}, qv::TouchPhase::Began);
    engine.input().QueueTouch(2, {9, 5}, qv::TouchPhase::Began);
    // Queued touches are taken in by a frame, so one has to pass before the press for both fingers
    // to count as down.
    Frame();
    Click(box, "Panel/OkCancel/Btn_Ok");
    EXPECT_EQ(calls.ok, 1);
    EXPECT_EQ(ui->GetPopupLast(), box);
    engine.input().QueueTouch(1, {5, 5}, qv::TouchPhase::Ended);
    engine.input().QueueTouch(2, {9, 5}, qv::TouchPhase::Ended);
    Frame();
    Frame();
    Click(box, "Panel/OkCancel/Btn_Ok");
    EXPECT_EQ(calls.ok, 1) << "the next press only closes";
    EXPECT_FALSE(ui->IsOpenPopup());
}

// OpenMessageBox takes a text id, unlike OpenMessageBox_Str, which shows the string it is given.
// An id the table does not know is shown as it is and also logged.
TEST_F(MessageBoxTest, BoxesTakeTheirTextFromTheStringTable) {
    UIBP_MessageBox* box = ui->OpenMessageBox(eUI_MSG_BTN_TYPE::Done, "T_POP_GOLDPROCESS_INGAME", nullptr, nullptr);
    EXPECT_EQ(box->T_Body->text, "Not enough gold.");
    qv::LogCapture log;
    box = ui->OpenMessageBox(eUI_MSG_BTN_TYPE::Done, "T_NoSuchText", nullptr, nullptr);
    EXPECT_EQ(box->T_Body->text, "T_NoSuchText");
    EXPECT_TRUE(log.Contains("T_NoSuchText"));
}

TEST_F(MessageBoxTest, ClosingPlaysTheCloseSound) {
    UIBP_MessageBox* box = ui->OpenMessageBox_Str(eUI_MSG_BTN_TYPE::Done, "b", nullptr, nullptr);
    Frame();
    box->OnClose();
    bool played = false;
    // The sound is looked for by clip name among the play list's sources. An entry may be null or
    // have no clip, so both are checked before the name is read.
    for (const auto& source : USoundManager::Inst()->SourcePlayList)
        played = played || (source && source->clip && source->clip->name() == "SFX_PopupClose");
    EXPECT_TRUE(played);
}

class GoodsDialogTest : public UiTest {};

// The flag passed to the two calls picks the dialog: true gives a question with OK and Cancel,
// false gives a notice with a single button and the text meant for a stage.
TEST_F(GoodsDialogTest, NotEnoughGoodsDialogs) {
    struct Case {
        const char* what;
        std::function<void()> open;
        const char* text;
        eUI_MSG_BTN_TYPE layout;
    };
    for (const Case& c :
         {Case{"gold to shop", [&] { ui->OnNotEnough_Gold(true); }, "T_POP_GOLDPROCESS", eUI_MSG_BTN_TYPE::OkCancel},
          Case{"gold in stage", [&] { ui->OnNotEnough_Gold(false); }, "T_POP_GOLDPROCESS_INGAME",
               eUI_MSG_BTN_TYPE::Done},
          Case{"crystals to shop", [&] { ui->OnNotEnough_Cristal(true); }, "T_POP_ZEMPROCESS",
               eUI_MSG_BTN_TYPE::OkCancel},
          Case{"crystals in stage", [&] { ui->OnNotEnough_Cristal(false); }, "T_POP_ZEMPROCESS_INGAME",
               eUI_MSG_BTN_TYPE::Done}}) {
        c.open();
        auto* box = dynamic_cast<UIBP_MessageBox*>(ui->GetPopupLast());
        ASSERT_NE(box, nullptr) << c.what;
        EXPECT_EQ(box->T_Body->text, Str(c.text)) << c.what;
        EXPECT_EQ(Shown(box, "Panel/OkCancel"), c.layout == eUI_MSG_BTN_TYPE::OkCancel) << c.what;
        EXPECT_EQ(Shown(box, "Panel/Done"), c.layout == eUI_MSG_BTN_TYPE::Done) << c.what;
        // Closing here keeps one dialog open at a time, so the popup examined in the next round is
        // the one that round opened.
        box->OnClose();
    }
    EXPECT_EQ(ui->GetCashShopCategory(), UIB_CashShop::eCATEGORY::Cristal);
}

// Starts at 3 energy, and accepting the offer of 10 must give 13. The account file has to exist
// right after the click, without a frame in between.
TEST_F(GoodsDialogTest, NotEnoughEnergyOffersAndGrantsARecharge) {
    UAccountData* account = UAccountData::Inst();
    account->SetPlay(3);
    ui->OnNotEnough_Play();
    auto* box = dynamic_cast<UIBP_MessageBox*>(ui->GetPopupLast());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->T_Body->text, "Not enough energy. Recharge 10 energy for free?");
    Click(box, "Panel/OkCancel/Btn_Ok");
    EXPECT_EQ(account->GetAccountData().Play, 13);
    EXPECT_TRUE(std::filesystem::exists(folder / account->SavePath_AccountData)) << "saved at once";
}

TEST_F(GoodsDialogTest, GoodsIcons) {
    EXPECT_EQ(ui->GetGoodsImage(eGOODS_TYPE::Gold), "Common/UI/Texture/Goods_Gold");
    EXPECT_EQ(ui->GetGoodsImage(eGOODS_TYPE::Cristal), "Common/UI/Texture/Goods_Cristal");
    EXPECT_EQ(ui->GetGoodsImage(eGOODS_TYPE::Play), "Common/UI/Texture/Goods_Play");
    EXPECT_EQ(ui->GetGoodsImage(eGOODS_TYPE::None), "");
    // The paths above are plain strings, so this confirms that a .png really exists behind each of
    // the three.
    for (const char* icon : {"Goods_Gold", "Goods_Cristal", "Goods_Play"})
        EXPECT_TRUE(qv::Resources::Find(std::string("Common/UI/Texture/") + icon, {".png"})) << icon;
}

// A shop with the three category tabs; remembers the character it was asked to show.
class TestShop : public UIB_CashShop {
public:
    // Stays -1 until SetSubIndex is called, which tells "never asked" apart from character 0.
    int shown = -1;
    // Sibling indices of the tabs in the order they fired; a tab that fires twice appears twice.
    std::vector<int> categories;
    void SetSubIndex(int subIndex) override { shown = subIndex; }
};
// Registers the type so that the template below can name it, and takes over the base's fields,
// which lets the template set TGGroup_Category.
QV_COMPONENT(TestShop) { t.Inherit<UIB_CashShop>(); }

TEST_F(GoodsDialogTest, TheShopOpensOnTheAskedCategoryAndCharacter) {
    // The order of the children gives the tab numbers: Character is 0, Gold is 1 and Cristal is 2.
    // The default of 0 differs from the tab requested later, so the test can see which one won.
    const qv::Template* shopTemplate = Parse(R"({"name": "Shop", "components": [
      {"type": "TestShop", "TGGroup_Category": "Tabs"}], "children": [
      {"name": "Tabs", "components": [{"type": "UToggleGroupControl", "DefaultSelectIndex": 0}], "children": [
        {"name": "Character", "components": [{"type": "Toggle"}, {"type": "UToggleControl", "ToggleGroupControl": "Tabs"}]},
        {"name": "Gold", "components": [{"type": "Toggle"}, {"type": "UToggleControl", "ToggleGroupControl": "Tabs"}]},
        {"name": "Cristal", "components": [{"type": "Toggle"}, {"type": "UToggleControl", "ToggleGroupControl": "Tabs"}]}
      ]}]})");
    auto* shop = ui->OpenPopup<TestShop>(shopTemplate);
    ASSERT_NE(shop, nullptr);
    // The listeners are added before the first frame, when the tabs start, so the very first
    // selection is recorded too.
    for (auto* tg : shop->gameObject().GetComponentsInChildren<UToggleControl>())
        tg->ToggleOnEvent.AddListener([shop, tg] { shop->categories.push_back(tg->transform().GetSiblingIndex()); });

    ui->OnOpenCashShop(UIB_CashShop::eCATEGORY::Cristal, 3);
    Frame();  // the tabs start: the requested tab wins over the default
    EXPECT_EQ(shop->TGGroup_Category->GetSelectIndex(), 2);
    EXPECT_EQ(shop->categories, std::vector{2});
    EXPECT_EQ(shop->shown, 3);
    EXPECT_EQ(ui->GetPopupList().size(), 1u) << "the open shop is reused";

    // Not enough gold, go to the shop: the same shop turns to the gold page, the character stays.
    ui->OnNotEnough_Gold(true);
    Click(ui->GetPopupLast(), "Panel/OkCancel/Btn_Ok");
    EXPECT_EQ(shop->TGGroup_Category->GetSelectIndex(), 1);
    // The list holds 2 and then 1, with no leading 0, so the default tab never fired on the way.
    EXPECT_EQ(shop->categories, (std::vector{2, 1}));
    EXPECT_EQ(ui->GetCashShopSubIndex(), 3);
}

}  // namespace
