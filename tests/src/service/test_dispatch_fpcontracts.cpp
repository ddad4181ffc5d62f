// Dispatch of the fixed-price remainder, contract and acquirer reports and of the contract of a
// private person: the controls of the main form reach the option fields, the services chosen for
// the remainders reach their server list, and a run saves the contract of a person as a document.

#include "DispatchFixture.h"

#include "reports/uContractPhysicClient.h"
#include "reports/uEXLFixedPriceActivities.h"
#include "reports/uEXLTurnoverByAcquirers.h"
#include "reports/uEXLTurnoverByContract.h"
#include "word/RtfDocument.h"

using namespace dispatch_test;

// The base fixture is set up first and then every report is granted, so that rights hold none of
// them back. In the two option tests a module is made anew after the controls change, because its
// fields show the controls as they stood when it was made.
class FpContractsDispatchTest : public DispatchTest {
protected:
    void SetUp() override {
        DispatchTest::SetUp();
        GrantEveryReport();
    }
    void Set(const char* Name, bool Value) { Form->Comp<TCheckBox>(Name)->SetChecked(Value); }
    // Runs Sql on the fixture's own Session and returns the first column of the first row. Sql has
    // to yield a row; a count(*) without grouping does so even when nothing matches.
    double Scalar(const std::string& Sql) {
        TOwned<TOraQuery> q(New<TOraQuery>(nullptr));
        q->SetSession(Session.get());
        q->SQL()->SetText(Sql);
        q->Open();
        return q->Fields()[0]->AsFloat();
    }
};

TEST_F(FpContractsDispatchTest, Report24TakesTheSwitchesTheRemainderKindsAndTheServices) {
    Open();
    Mark({101});
    SaveMode();
    struct TCase {
        bool Out, In, Use, Raise, Used, Returned, Totals, Change;
        const char* Kinds;
    };
    // Kinds has one digit each for Raise, Used and Returned, in that order: the first case has
    // only Raise on and expects 100, the second only Used and expects 010. Out, In and Use are
    // each on in a different case, so a mix-up between two of them fails.
    for (const TCase& c : {TCase{true, false, false, true, false, false, false, true, "100"},
                           TCase{false, true, false, false, true, false, true, false, "010"},
                           TCase{false, false, true, true, true, true, false, false, "111"}}) {
        SCOPED_TRACE(c.Kinds);
        Set("chkNotViewAccountOut", c.Out);
        Set("chkNotViewAccountIn", c.In);
        Set("chkNotViewServicing", c.Use);
        // the form keeps one kind of rest checked: the new ones first, then the one that may go
        Set("chkUseRest", c.Used);
        Set("chkReturnRest", c.Returned);
        // From the first case to the second, chkUseRest is already on when chkRaiseRest goes off;
        // the reverse order would leave no kind checked in between.
        Set("chkRaiseRest", c.Raise);
        Set("chkServiceItog", c.Totals);
        Set("chkChangeBeginAccount", c.Change);
        IEXLReportDMPtr intf;
        auto* rep = Made<TEXLFixedPriceActivities>(24, intf);
        ASSERT_NE(rep, nullptr);
        EXPECT_EQ(rep->HideWithoutWriteOff, c.Out);
        EXPECT_EQ(rep->HideWithoutReplenishment, c.In);
        EXPECT_EQ(rep->HideWithoutUse, c.Use);
        EXPECT_EQ(rep->RemainderKinds, c.Kinds);
        EXPECT_EQ(rep->ShowServiceTotals, c.Totals);
        EXPECT_EQ(rep->ChangeBeginAccount, c.Change);
        // SrvList2 has not been filled yet, so no case may ask for a service list.
        EXPECT_FALSE(rep->NeedServiceList);
    }
    // chosen services: the list is written and the report asked to read it
    Fill(Form->SrvList2(), {3, 5});
    IEXLReportDMPtr intf;
    auto* rep = Made<TEXLFixedPriceActivities>(24, intf);
    ASSERT_NE(rep, nullptr);
    EXPECT_TRUE(rep->NeedServiceList);
    // Both chosen ids have to be there: an unwritten list gives 0, a list that lost one service
    // gives 1.
    EXPECT_EQ(Scalar("SELECT count(*) FROM x$temp_id WHERE p_type = 'REP_FP_ACTIVITIES' AND id IN (3, 5)"), 2);
}

TEST_F(FpContractsDispatchTest, Reports46And47TakeTheirOptions) {
    Open();
    Mark({101});
    SaveMode();
    for (bool on : {true, false}) {
        SCOPED_TRACE(on);
        Set("chkShowContractPay", on);
        Set("chkShowContractTotal", !on);
        Set("chkShowAmountTotal", on);
        Set("chkShowContractWithoutTrn", !on);
        Set("chkTurnoverByAcquirerSrvTotal", on);
        // Neither 3 nor 1 is zero, so a PrepaymentType left at 0 fails in both passes.
        Form->Comp<TRadioGroup>("rgContractPrepaymentType")->SetItemIndex(on ? 3 : 1);
        IEXLReportDMPtr intf;
        auto* contracts = Made<TEXLTurnoverByContract>(46, intf);
        ASSERT_NE(contracts, nullptr);
        EXPECT_EQ(contracts->ShowContractPay, on);
        EXPECT_EQ(contracts->ShowContractTotal, !on);
        EXPECT_EQ(contracts->ShowAmountTotal, on);
        EXPECT_EQ(contracts->WithoutTrn, !on);
        EXPECT_EQ(contracts->PrepaymentType, on ? 3 : 1);
        IEXLReportDMPtr intf2;
        auto* acquirers = Made<TEXLTurnoverByAcquirers>(47, intf2);
        ASSERT_NE(acquirers, nullptr);
        EXPECT_EQ(acquirers->ShowServiceTotals, on);
    }
}

TEST_F(FpContractsDispatchTest, ARunSavesThePersonsContractAsADocument) {
    Open();
    Form->Comp<TRadioGroup>("WHOBox")->SetItemIndex(1);
    Form->Comp<TCheckBox>("CB_NewPage")->SetChecked(true);
    Mark({190});
    Check({52});
    SaveMode();
    Form->RunReports();
    const std::vector<std::string> files = Files();
    ASSERT_EQ(files.size(), 1u) << LastSummary();
    EXPECT_EQ(files[0].substr(files[0].size() - 4), ".doc");
    // The file is named .doc but is read back as RTF, so loading it also checks the format.
    const std::string text = TRtfDocument::LoadFromFile(Out() + "/" + files[0]).Text();
    EXPECT_NE(text.find("Белова Светлана Игоревна"), std::string::npos);
    EXPECT_EQ(text.find("###"), std::string::npos);
}
