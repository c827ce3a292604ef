/*
 * Walks offers through the two-step purchase: OnPurchase opens a confirm box, and its OK takes the
 * price, grants the goods, saves and opens a second box. A purchase test sets the balances, starts
 * an offer, presses a button on the newest popup and reads the account in memory or reloaded from
 * the save. The popups share one UI and the account lives through a whole test, so loops close
 * their boxes and set the balances again for each case. The last tests cover rewards that come
 * without a price.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/services/FPurchaseCustom.h"
#include "game/services/UAdvertisementMng.h"
#include "game/services/UPurchaseButton.h"
#include "tests/game/ui/UiTest.h"

namespace {

class PurchaseTest : public UiTest {
protected:
    UAccountData& Account() { return *UAccountData::Inst(); }
    UIBP_MessageBox* LastBox() { return dynamic_cast<UIBP_MessageBox*>(ui->GetPopupLast()); }
    // The gained value is text because it holds either an amount or a character id, depending on
    // the kind of gain.
    void Offer(FPurchaseButton& offer, eGOODS_TYPE need, int price, eGAIN_GOODS gain, std::string value) {
        offer.NeedGoods = need;
        offer.NeedValue = price;
        offer.GainGoods = gain;
        offer.GainValue = std::move(value);
    }
};

TEST_F(PurchaseTest, ConfirmedPurchasesPayGrantSaveAndConfirm) {
    // In the second row 7000 gold less the price of 5000 leaves 2000, and 5 crystals plus 30 make
    // 35; in the third only the price moves a balance, 1600 - 1500 = 100.
    struct Case {
        const char* name;
        eGOODS_TYPE need;
        int price;
        eGAIN_GOODS gain;
        const char* value;
        std::int64_t gold, cristal;  // balance before
        std::int64_t goldAfter, cristalAfter;
    } cases[] = {
        {"crystals for gold", eGOODS_TYPE::Cristal, 100, eGAIN_GOODS::Gold, "1000", 0, 100, 1000, 0},
        {"gold for crystals", eGOODS_TYPE::Gold, 5000, eGAIN_GOODS::Cristal, "30", 7000, 5, 2000, 35},
        {"crystals for a character", eGOODS_TYPE::Cristal, 1500, eGAIN_GOODS::Character, "4", 0, 1600, 0, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Account().SetGold(c.gold);
        Account().SetCristal(c.cristal);
        FPurchaseCustom offer;
        Offer(offer, c.need, c.price, c.gain, c.value);
        int success = 0, failed = 0, listeners = 0;
        offer.SuccessCallBack += [&] { ++listeners; };
        // The actions hold references to these counters, so the purchase has to finish within this
        // pass of the loop.
        offer.OnPurchase([&] { ++success; }, [&] { ++failed; });

        UIBP_MessageBox* confirm = LastBox();
        ASSERT_NE(confirm, nullptr);
        EXPECT_EQ(confirm->T_Body->text, Str("T_POP_Purchase_Check"));
        EXPECT_EQ(confirm->T_GoldValue->text, std::to_string(c.price));
        EXPECT_TRUE(Shown(confirm, "Panel/OkCancel_Goods"));
        EXPECT_EQ(success, 0) << "nothing happens before OK";
        confirm->OnOkButton();

        EXPECT_EQ(Account().GetAccountData().Gold, c.goldAfter);
        EXPECT_EQ(Account().GetAccountData().Cristal, c.cristalAfter);
        ASSERT_NE(LastBox(), nullptr);
        EXPECT_EQ(LastBox()->T_Body->text, Str("T_POP_Purchase_Ok"));
        EXPECT_TRUE(Shown(LastBox(), "Panel/Done"));
        EXPECT_EQ(success, 1);
        EXPECT_EQ(failed, 0);
        EXPECT_EQ(listeners, 1);
        // The success action ran before this OK; the press only dismisses the done box, so the
        // next case finds its own confirm box.
        LastBox()->OnOkButton();

        // Read back from the save after the in-memory checks, which shows that the purchase stored
        // itself.
        const FAccountData saved = Account().ReloadAccountData();
        EXPECT_EQ(saved.Gold, c.goldAfter);
        EXPECT_EQ(saved.Cristal, c.cristalAfter);
        if (c.gain == eGAIN_GOODS::Character) {
            EXPECT_TRUE(Account().GetCharacterData(4)->bOpenCharacter);
        }
    }
}

TEST_F(PurchaseTest, AShortBalanceOpensTheShortageDialogAndChangesNothing) {
    struct Case {
        eGOODS_TYPE need;
        const char* dialog;
    } cases[] = {{eGOODS_TYPE::Cristal, "T_POP_ZEMPROCESS"}, {eGOODS_TYPE::Gold, "T_POP_GOLDPROCESS"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        // Both balances are one below the price of 100, so whichever goods the case needs is
        // short.
        Account().SetGold(99);
        Account().SetCristal(99);
        FPurchaseButton offer;
        Offer(offer, c.need, 100, eGAIN_GOODS::Gold, "1000");
        int success = 0, failed = 0;
        offer.OnPurchase([&] { ++success; }, [&] { ++failed; });
        // The first box opens even with a short balance; the shortage shows only after OK, when
        // another dialog takes its place.
        LastBox()->OnOkButton();
        ASSERT_NE(LastBox(), nullptr);
        EXPECT_EQ(LastBox()->T_Body->text, Str(c.dialog));
        EXPECT_EQ(Account().GetAccountData().Gold, 99);
        EXPECT_EQ(Account().GetAccountData().Cristal, 99);
        // A shortage counts as neither outcome, so neither action runs.
        EXPECT_EQ(success + failed, 0);
        LastBox()->OnCancelButton();
    }
}

TEST_F(PurchaseTest, CancelRunsTheFailedActionOnceAndForgetsTheSuccess) {
    Account().SetCristal(500);
    FPurchaseButton offer;
    Offer(offer, eGOODS_TYPE::Cristal, 100, eGAIN_GOODS::Gold, "1000");
    int success = 0, failed = 0;
    offer.OnPurchase([&] { ++success; }, [&] { ++failed; });
    LastBox()->OnCancelButton();
    EXPECT_EQ(failed, 1);
    EXPECT_FALSE(ui->IsOpenPopup());
    offer._OnOk_Purchase();  // a late OK still buys, without the forgotten action
    // A second cancel finds no action left, so failed stays at 1; the late OK has taken 500 - 100
    // = 400.
    offer._OnCancel_Purchase();
    EXPECT_EQ(success, 0);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(Account().GetAccountData().Cristal, 400);
}

TEST_F(PurchaseTest, OffersThatCannotBeGrantedTakeNothing) {
    struct Case {
        const char* name;
        eGOODS_TYPE need;
        eGAIN_GOODS gain;
        const char* value;
        // A price in energy is refused before a box opens; the other two offers are refused only
        // on OK.
        bool opensBox;
    } cases[] = {
        {"a grant that is not a number", eGOODS_TYPE::Cristal, eGAIN_GOODS::Gold, "12x", true},
        {"a character the game lacks", eGOODS_TYPE::Cristal, eGAIN_GOODS::Character, "999", true},
        {"a price in energy", eGOODS_TYPE::Play, eGAIN_GOODS::Gold, "10", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Account().SetCristal(500);
        FPurchaseButton offer;
        Offer(offer, c.need, 100, c.gain, c.value);
        // Opened before OnPurchase so that it catches the error from either stage.
        qv::LogCapture log;
        offer.OnPurchase(nullptr, nullptr);
        EXPECT_EQ(ui->IsOpenPopup(), c.opensBox);
        if (c.opensBox) LastBox()->OnOkButton();
        EXPECT_FALSE(log.Errors().empty());
        EXPECT_EQ(Account().GetAccountData().Cristal, 500);
        EXPECT_FALSE(ui->IsOpenPopup());
    }
}

TEST_F(PurchaseTest, BuyingAnOwnedCharacterIsReportedAndStillPaid) {
    Account().SetCristal(100);
    FPurchaseButton offer;
    Offer(offer, eGOODS_TYPE::Cristal, 100, eGAIN_GOODS::Character, "1");
    offer.OnPurchase(nullptr, nullptr);
    qv::LogCapture log;
    LastBox()->OnOkButton();
    EXPECT_TRUE(log.Contains("Character ID = 1"));
    // Ownership does not stop the payment: 100 - 100 = 0.
    EXPECT_EQ(Account().GetAccountData().Cristal, 0);
    EXPECT_TRUE(Account().GetCharacterData(1)->bOpenCharacter);
}

TEST_F(PurchaseTest, AButtonOfATemplateStartsItsOffer) {
    // The offer is read from the component's own fields, and its price comes out of the 300 gold
    // set below: 300 - 250 = 50.
    qv::GameObject* object = InstantiateJson(R"({"name": "Buy", "components": [
        {"type": "RectTransform"}, {"type": "Button"},
        {"type": "UPurchaseButton", "Purchase": {"NeedGoods": 10000, "NeedValue": 250, "GainGoods": 2, "GainValue": "10"}}]})");
    ASSERT_NE(object, nullptr);
    Frame();
    Account().SetGold(300);
    object->GetComponent<qv::Button>()->Click();
    ASSERT_NE(LastBox(), nullptr);
    EXPECT_EQ(LastBox()->T_GoldValue->text, "250");
    LastBox()->OnOkButton();
    EXPECT_EQ(Account().GetAccountData().Gold, 50);
    EXPECT_EQ(Account().GetAccountData().Cristal, 10);
}

// ---- reward offers ----

TEST_F(PurchaseTest, RewardOffersGrantAtOnceAndNeverFail) {
    UAdvertisementMng* ads = mng->AdMng.get();
    ASSERT_NE(ads, nullptr) << "the title's manager registers itself";
    int success = 0, failed = 0;
    ads->ShowAd([&] { ++success; }, [&] { ++failed; });
    EXPECT_EQ(success, 1) << "before ShowAd returns";
    ads->ShowAd(nullptr, [&] { ++failed; });
    EXPECT_EQ(failed, 0);
}

TEST_F(PurchaseTest, TheEnergyTopUpGrantsItsRewardOnce) {
    Account().SetPlay(3);
    ui->OnNotEnough_Play();
    ASSERT_NE(LastBox(), nullptr);
    LastBox()->OnOkButton();
    EXPECT_FALSE(ui->IsOpenPopup()) << "the reward comes without a further box";
    // The expected total is built from the account's own setting, so a changed cost per play does
    // not break the test.
    EXPECT_EQ(Account().GetAccountData().Play, 3 + Account().ConsumePlayCountPerPlay);
    EXPECT_EQ(Account().ReloadAccountData().Play, 3 + Account().ConsumePlayCountPerPlay);
}

TEST_F(PurchaseTest, ASecondRewardManagerIsReported) {
    qv::LogCapture log;
    qv::GameObject* second = qv::GameObject::Create("SecondAds");
    auto* other = second->AddComponent<UAdvertisementMng>();
    Frame();
    EXPECT_TRUE(log.Contains("AdMng already set"));
    // The newer manager takes the place of the first; the message does not refuse it.
    EXPECT_EQ(mng->AdMng.get(), other);
}

}  // namespace
