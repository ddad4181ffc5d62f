// Dispatch of the acts of sale, the reconciliation act and the goods-release form: the states of
// their pages' controls reach the option fields; a box the form hides counts as unticked.

#include "DispatchFixture.h"

#include "reports/uCertificateActOfSelling.h"
#include "reports/uCertificateActOfSelling2.h"
#include "reports/uCertificateActOfSelling3.h"
#include "reports/uEXLAmountActReport.h"
#include "reports/uTurnoverForBLUBlank.h"

using namespace dispatch_test;

// Made checks out one module per report index from the same open form, so a control shared by
// several acts is set once and compared in each of them.
class ActReportsDispatchTest : public DispatchTest {
protected:
    void SetUp() override {
        DispatchTest::SetUp();
        // Comes after the base SetUp, which prepares what the grant works on.
        GrantEveryReport();
    }
    void Set(const char* Name, bool Value) { Form->Comp<TCheckBox>(Name)->SetChecked(Value); }
    void Show(const char* Name, bool Value) { Form->Comp<TCheckBox>(Name)->SetVisible(Value); }
};

TEST_F(ActReportsDispatchTest, TheActsOfSaleTakeTheirOptions) {
    Open();
    Mark({101});
    SaveMode();
    // The second round expects the opposite of every field, so a value that is fixed or never
    // passed on fails in one of the two.
    for (bool on : {true, false}) {
        SCOPED_TRACE(on);
        for (const char* box : {"chkCertificateActOfSellingEmpty", "chkUseBuxServiceName", "chkINN", "chkIsRound",
                                "chkCurrentClientCards", "chkMFO", "chkShowCardHolder", "chkDiscAsClientTarDif",
                                "chkCertificateActOfSellingEmpty2", "chkUseBuxServiceName2", "chkINN2", "chkIsRound2",
                                "chkCurrentClientCards2", "chkMFO2", "chkShowCardHolder2", "chkGroupByPOS",
                                "chkShowClientsWithoutTrns", "chkShowAccSrvNames", "chkIncOnlyCurCards",
                                "chkShowCardHolders", "chkCalcDiscountAsTarifDif"})
            Set(box, on);
        // ticked but hidden (SHOW_NDS off) counts as off
        for (const char* box : {"chkShowDiscountVat", "chkShowDiscountVat2", "chkShowVATDiscount"}) {
            // Ticked in both rounds while only the visibility changes; the false expected in the
            // second round can therefore come only from the box being hidden.
            Set(box, true);
            Show(box, on);
        }
        // Runs against the other options, so ClientNewPage cannot be mistaken for one of them.
        Form->SetClientNewPage(!on);
        Form->Comp<TMemo>("mmoReportFooter")->SetText(on ? "Спасибо\r\nза сотрудничество" : "");
        {
            // The block ends the life of this module before the next act is made.
            IEXLReportDMPtr intf;
            auto* rep = Made<TdmCertificateActOfSelling>(31, intf);
            ASSERT_NE(rep, nullptr);
            EXPECT_EQ(rep->PrintEmptyClients, on);
            // Some options are numbers and others are bool, so the numeric ones are compared with
            // 1 and 0 exactly.
            EXPECT_EQ(rep->UseAccountingNames, on ? 1 : 0);
            EXPECT_EQ(rep->InnAsVatNumber, on ? 1 : 0);
            EXPECT_EQ(rep->IsRound, on ? 1 : 0);
            EXPECT_EQ(rep->OnlyCurrentCards, on ? 1 : 0);
            EXPECT_EQ(rep->IsBelar, on ? 1 : 0);
            EXPECT_EQ(rep->ShowCardHolder, on);
            EXPECT_EQ(rep->ShowDiscountVat, on);
            EXPECT_EQ(rep->CalcDiscDiffTarif, on ? 1 : 0);
            EXPECT_EQ(rep->ClientNewPage, !on);
        }
        {
            IEXLReportDMPtr intf;
            auto* rep = Made<TdmCertificateActOfSelling2>(59, intf);
            ASSERT_NE(rep, nullptr);
            EXPECT_EQ(rep->PrintEmptyClients, on);
            EXPECT_EQ(rep->IsRound, on ? 1 : 0);
            EXPECT_EQ(rep->GroupByPOS, on);
            EXPECT_EQ(rep->ShowDiscountVat, on);
        }
        {
            IEXLReportDMPtr intf;
            auto* rep = Made<TdmCertificateActOfSelling3>(66, intf);
            ASSERT_NE(rep, nullptr);
            EXPECT_EQ(rep->PrintEmptyClients, on);
            EXPECT_EQ(rep->UseAccountingNames, on ? 1 : 0);
            EXPECT_EQ(rep->ShowCardHolder, on);
            EXPECT_EQ(rep->ShowDiscountVat, on);
            EXPECT_EQ(rep->CalcDiscDiffTarif, on ? 1 : 0);
            EXPECT_EQ(rep->ClientNewPage, !on);
            // Looks for the second line of the memo, so a phrase cut off at the line break would
            // fail; with an empty memo the text must be absent.
            EXPECT_EQ(rep->FooterPhrase.find("за сотрудничество") != std::string::npos, on);
        }
    }
    // The last round left the option on, so it is switched off again at the end.
    Form->SetClientNewPage(false);
}

// The card credit box counts only together with the purses: the first case ticks it without them
// and expects false, the second ticks both and expects true, the third has the purses alone and
// expects false.
TEST_F(ActReportsDispatchTest, Report35TakesCardCreditOnlyWithThePurses) {
    Open();
    Mark({101});
    SaveMode();
    struct TCase {
        bool Purses, Credit;
        int Services;
    };
    // Services is the radio item: 0 sets neither field, 1 gives the detail by service and 2 the
    // list by documents, so the two are never on together.
    for (const TCase& c : {TCase{false, true, 0}, TCase{true, true, 1}, TCase{true, false, 2}}) {
        SCOPED_TRACE(c.Services);
        // This box works in reverse: ticking it switches OnlyAccount off.
        Set("CheckBoxNotONLYACCOUNT", c.Purses);
        Set("chkShowCreditCard", c.Credit);
        Form->Comp<TRadioGroup>("RadioGroupSERVICE")->SetItemIndex(c.Services);
        Set("CheckBoxUSE_CORR", c.Purses);
        // The remaining boxes follow Purses or Credit, some of them inverted, so that boxes next
        // to each other differ in at least one case.
        Set("chkUseBadOP_ACT", !c.Purses);
        Set("chkUseFCRest_ACT", c.Credit);
        Set("chbNotAdvPayInvoice", !c.Credit);
        IEXLReportDMPtr intf;
        auto* rep = Made<TfrmEXLAmountActReport>(35, intf);
        ASSERT_NE(rep, nullptr);
        EXPECT_EQ(rep->OnlyAccount, !c.Purses);
        EXPECT_EQ(rep->ShowCardCredit, c.Purses && c.Credit);
        EXPECT_EQ(rep->ServiceDetail, c.Services == 1);
        EXPECT_EQ(rep->ByDocuments, c.Services == 2);
        EXPECT_EQ(rep->UseCorrections, c.Purses);
        EXPECT_EQ(rep->UseBadOperations, !c.Purses);
        EXPECT_EQ(rep->UseFcRest, c.Credit);
        EXPECT_EQ(rep->NotAdvPayInvoices, !c.Credit);
    }
}

TEST_F(ActReportsDispatchTest, Report29TakesItsTextsAsTyped) {
    Open();
    Mark({101});
    SaveMode();
    Set("chkBluBankUseBuxServiceName", true);
    Set("chkRoundVatSumPrice", false);
    // The leading zero has to survive, so the value must stay text and not pass through a number.
    Form->Comp<TEdit>("edtOKED")->SetText("01234");
    // Looks like a formula but has to reach the field character by character.
    Form->Comp<TEdit>("edtLicense")->SetText("=1+1");
    IEXLReportDMPtr intf;
    auto* rep = Made<TdmTurnoverForBLUBlank>(29, intf);
    ASSERT_NE(rep, nullptr);
    EXPECT_EQ(rep->UseBuxServiceName, 1);
    EXPECT_FALSE(rep->RoundVatSumPrice);
    EXPECT_EQ(rep->OKED, "01234");
    EXPECT_EQ(rep->License, "=1+1");
}
