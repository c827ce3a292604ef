/*
 * Drives the game's UI pieces inside the running title scene: a test opens a message box or builds
 * a small object tree from a template, then reads back labels, colours, sizes, sounds or log
 * lines. Language, account balances, time scales and the list of sound sources live in shared
 * managers, not in the widgets, so a test sets the values it relies on before it looks. Order
 * matters around Frame(): popup animation and object destruction show only after it, while account
 * changes reach the labels inside the call that makes them.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "game/frame/USoundManager.h"
#include "game/ui/UIInteractable.h"
#include "game/ui/UIProp_GoodsGroup.h"
#include "game/ui/UISizeFitter.h"
#include "game/ui/UI_AniEvent.h"
#include "game/ui/UI_Manager.h"
#include "tests/game/ui/UiTest.h"

namespace {

class UiControlsTest : public UiTest {
protected:
    // Counts the sources whose assigned clip has this name; whether the clip is still sounding
    // plays no part. Empty slots and sources without a clip add 0, because the chain of checks
    // stops at the first null.
    int Playing(const std::string& clip) {
        int n = 0;
        for (const auto& source : USoundManager::Inst()->SourcePlayList)
            n += source && source->clip && source->clip->name() == clip;
        return n;
    }
};

TEST_F(UiControlsTest, LabelsOfTheMessageBoxFollowTheLanguage) {
    struct Case {
        eLANGUAGE language;
        const char *title, *ok, *cancel;
    };
    for (const Case& c :
         {Case{eLANGUAGE::Korea, "알림", "확인", "취소"}, Case{eLANGUAGE::English, "Notice", "OK", "Cancel"}}) {
        UTableManager::Inst()->_String.Language = c.language;
        UIBP_MessageBox* box = ui->OpenMessageBox(eUI_MSG_BTN_TYPE::OkCancel, "T_GameEnd_Sub", nullptr, nullptr);
        EXPECT_EQ(Label(box, "Panel/Header/Title"), c.title);
        EXPECT_EQ(Label(box, "Panel/OkCancel/Btn_Ok/Label"), c.ok);
        EXPECT_EQ(Label(box, "Panel/OkCancel/Btn_Cancel/Label"), c.cancel);
        // Str looks the text up at the moment of the call, so this comparison has to come before
        // the language is switched below.
        EXPECT_EQ(box->T_Body->text, Str("T_GameEnd_Sub"));
        // A label keeps the language it was made in.
        UTableManager::Inst()->_String.Language =
            c.language == eLANGUAGE::Korea ? eLANGUAGE::English : eLANGUAGE::Korea;
        Frame();
        EXPECT_EQ(Label(box, "Panel/Header/Title"), c.title);
        box->OnClose();
    }
}

TEST_F(UiControlsTest, PopupsAnimateInRealTimeAndCloseOnTheirCloseAnimation) {
    // With the UI scale at zero, an animation on scaled time would stay at its first frame, so
    // reaching "Shown" below proves that the popup runs on real time.
    UProjectMng::TimeScales().TimeScale_UI = 0;  // a paused game
    UProjectMng::CalcTimeScale();
    UIBP_MessageBox* box = ui->OpenMessageBox_Str(eUI_MSG_BTN_TYPE::Done, "b", nullptr, nullptr);
    qv::Transform& panel = Child(box, "Panel")->transform();
    Frame();
    EXPECT_LT(panel.localScale().x, 1.0f) << "still growing";
    EXPECT_EQ(Playing("SFX_PopupOpen"), 1);
    // Together with the frame above, the opening clip has six frames to finish.
    for (int i = 0; i < 5; ++i) Frame();
    auto* animator = box->GetComponent<qv::Animator>();
    EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("Shown"));
    EXPECT_FLOAT_EQ(panel.localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(box->GetComponent<qv::CanvasGroup>()->alpha, 1.0f);

    // A screen that closes with the animation ties the close to the clip's end.
    auto* events = box->GetComponent<UI_AniEvent>();
    events->EventDelegate += [box] { box->OnClose(); };
    // Setting the parameter only starts the closing clip. The popup must still be open one frame
    // later, which shows that the close comes from the clip's event and not from this call.
    animator->SetInteger("Step", 1);
    Frame();
    EXPECT_TRUE(ui->IsOpenPopup());
    for (int i = 0; i < 4; ++i) Frame();
    // Five frames after the step the event has closed the box, so box, panel and animator are not
    // touched from here on.
    EXPECT_FALSE(ui->IsOpenPopup());
}

TEST_F(UiControlsTest, AnimationEventsHideDestroyAndReportAMissingClip) {
    qv::GameObject* object = InstantiateJson(R"({"name": "Banner", "components": [{"type": "UI_AniEvent"}]})");
    auto* events = object->GetComponent<UI_AniEvent>();
    qv::LogCapture log;
    events->OnPlaySound2D("");
    EXPECT_TRUE(log.Contains("Banner : 애니메이션 OnPlaySound2D 에 clip 을 연결해주세요"));
    events->OnPlaySound2D("Sound/SFX_Coin");
    EXPECT_EQ(Playing("SFX_Coin"), 1);
    events->OnDeactiveSelf();
    EXPECT_FALSE(object->activeSelf());
    // The reference is taken while the object is alive, since it turns false once the object is
    // gone, where the raw pointer would dangle. Destruction takes effect during the next frame,
    // hence the Frame() before the check.
    const qv::Ref<qv::GameObject> ref(object);
    events->OnDestroySelf();
    Frame();
    EXPECT_FALSE(ref);
}

TEST_F(UiControlsTest, ButtonsAndTogglesPlayTheirSounds) {
    UIBP_MessageBox* box = ui->OpenMessageBox_Str(eUI_MSG_BTN_TYPE::Done, "b", nullptr, nullptr);
    Frame();
    Click(box, "Panel/Done/Btn_Ok");
    EXPECT_EQ(Playing("SFX_Button"), 1);
    qv::GameObject* check = InstantiateJson(
        R"({"name": "Check", "components": [{"type": "Toggle"}, {"type": "UI_Sound_Toggle", "SoundClip": "Sound/SFX_Toggle"}]})");
    Frame();
    check->GetComponent<qv::Toggle>()->SetIsOn(true);
    check->GetComponent<qv::Toggle>()->SetIsOn(false);
    // Switching on and switching off each sound once, and the second sound takes a source of its
    // own instead of replacing the first, so two sources hold the clip.
    EXPECT_EQ(Playing("SFX_Toggle"), 2);
}

TEST_F(UiControlsTest, InteractableGreysTheLabelWithTheButton) {
    qv::GameObject* object = InstantiateJson(R"({"name": "Buy", "components": [
      {"type": "Image"}, {"type": "Button", "disabledColor": [0.5, 0.5, 0.5, 0.4]}, {"type": "UIInteractable"}],
      "children": [{"name": "Label", "components": [{"type": "Text", "text": "Buy", "color": "#ff0000"}]}]})");
    auto* interactable = object->GetComponent<UIInteractable>();
    auto* button = object->GetComponent<qv::Button>();
    auto* label = Child(object, "Label")->GetComponent<qv::Text>();
    interactable->SetInteractable(false);
    EXPECT_FALSE(button->interactable);
    // The disabled colour replaces the label's own, alpha included. Tinting the red label would
    // have given 0.5, 0, 0 instead of an even grey.
    EXPECT_EQ(label->color, (qv::Vec4{0.5f, 0.5f, 0.5f, 0.4f}));
    EXPECT_EQ(interactable->CurChildType, UIInteractable::eCHILD_TYPE::Text);
    interactable->SetInteractable(true);
    EXPECT_TRUE(button->interactable);
    // The label's own colour has to be remembered while disabled: "#ff0000" comes back as 1, 0, 0
    // with full alpha.
    EXPECT_EQ(label->color, (qv::Vec4{1, 0, 0, 1}));

    qv::GameObject* bare =
        InstantiateJson(R"({"name": "Bare", "components": [{"type": "Button"}, {"type": "UIInteractable"}]})");
    // One capture spans both calls below, so an error count that stays at 1 shows that the second
    // call logged nothing.
    qv::LogCapture log;
    bare->GetComponent<UIInteractable>()->SetInteractable(false);
    EXPECT_FALSE(bare->GetComponent<qv::Button>()->interactable) << "without a label the widget still changes";
    EXPECT_EQ(log.Errors().size(), 1u);
    bare->GetComponent<UIInteractable>()->SetInteractable(true);
    EXPECT_EQ(log.Errors().size(), 1u) << "the label is looked for once";
}

TEST_F(UiControlsTest, SizeFitterSwitchesTheWidthWithTheCheckedObject) {
    qv::GameObject* object = InstantiateJson(R"({"name": "Row", "components": [
      {"type": "UISizeFitter", "Tr_Target": "Name", "Obj_Check": "Badge"}], "children": [
      {"name": "Name", "components": [{"type": "RectTransform", "sizeDelta": [100, 50]}]}, {"name": "Badge"}]})");
    auto* name = Child(object, "Name")->GetComponent<qv::RectTransform>();
    qv::GameObject* badge = Child(object, "Badge");
    Frame();
    EXPECT_EQ(name->Size(), (qv::Vec2{100, 50})) << "the starting state is the template's";
    struct Case {
        bool badge;
        float width;
    };
    // Neither width is in the template, so 420 and 320 are the fitter's own defaults. The badge
    // starts active, and the check above shows that this alone leaves the width at 100; the cases
    // therefore begin with false, to make the first step a real change. The height stays 50
    // throughout.
    for (const Case& c : {Case{false, 420}, Case{true, 320}, Case{false, 420}}) {
        badge->SetActive(c.badge);
        Frame();
        EXPECT_EQ(name->Size(), (qv::Vec2{c.width, 50})) << c.badge;
    }
}

// Each Root entry and its T_ entry name the same child, so hiding a root hides its text too.
// ActiveCristal false hides only the Cristal child.
constexpr const char* kBar = R"({"name": "Bar", "components": [{"type": "UIProp_GoodsGroup", "ActiveCristal": false,
  "RootPlay": "Play", "RootGold": "Gold", "RootCristal": "Cristal",
  "T_Play": "Play", "T_Gold": "Gold", "T_Cristal": "Cristal"}], "children": [
  {"name": "Play", "components": [{"type": "Text"}]}, {"name": "Gold", "components": [{"type": "Text"}]},
  {"name": "Cristal", "components": [{"type": "Text"}]}]})";

TEST_F(UiControlsTest, CurrencyBarFollowsTheAccount) {
    // The balances are set before the bar exists, so the first labels show what it reads on
    // creation and not a change it was told about.
    UAccountData* account = UAccountData::Inst();
    account->SetGold(1200);
    account->SetCristal(30);
    account->SetPlay(35);
    qv::GameObject* bar = InstantiateJson(kBar);
    EXPECT_EQ(Label(bar, "Play"), "35/50");
    EXPECT_EQ(Label(bar, "Gold"), "1,200") << "grouped like every number on screen";
    EXPECT_FALSE(Child(bar, "Cristal")->activeSelf());
    EXPECT_TRUE(Child(bar, "Gold")->activeSelf());

    // Spending in a popup shows at once.
    UIBP_MessageBox* box = ui->OpenMessageBox_Str(
        eUI_MSG_BTN_TYPE::OkCancel, "buy?", [account] { account->AddGold(-200); }, nullptr);
    Click(box, "Panel/OkCancel/Btn_Ok");
    // No frame passes between the click and this check: the button's callback changes the account,
    // and the bar rewrites its label within that call, 1200 - 200 = 1000.
    EXPECT_EQ(Label(bar, "Gold"), "1,000");
    account->AddCristal(5);
    // A hidden entry is still kept up to date: 30 + 5 = 35.
    EXPECT_EQ(Label(bar, "Cristal"), "35");
    account->AddPlay(-1);
    EXPECT_EQ(Label(bar, "Play"), "34/50");
    account->AddPlay(56);  // a reward beyond the free refill's cap says how much more than full
    // 34 + 56 = 90, which is 40 above the cap of 50.
    EXPECT_EQ(Label(bar, "Play"), "50/50 +40");

    // Other objects may listen to the account as well, so the count is compared with its value
    // while the bar was alive and not with zero.
    const int listeners = account->ChangedGoldDelegate.Count();
    qv::GameObject::Destroy(bar);
    Frame();
    EXPECT_EQ(account->ChangedGoldDelegate.Count(), listeners - 1);
    account->AddGold(1);  // nothing left to update
}

TEST_F(UiControlsTest, TheSharedCurrencyBarTemplateShowsEveryGoods) {
    UAccountData::Inst()->SetGold(77);
    qv::GameObject* bar = qv::Resources::Instantiate("Common/UI/Prefab/UIProp_GoodsGroup", &ui->Tr_Popup->transform());
    // Stops the test here on a failed load, because the checks below dereference the bar.
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(Label(bar, "RootGold/Value"), "77");
    // Checks the whole parent chain, so a disabled popup root would fail this as well as a hidden
    // entry.
    for (const char* entry : {"RootPlay", "RootGold", "RootCristal"})
        EXPECT_TRUE(Child(bar, entry)->activeInHierarchy());
}

}  // namespace
