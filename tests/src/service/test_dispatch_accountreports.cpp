// Dispatch of the account and client data reports: the states of their pages' controls reach the
// option fields, and report 8 reads the services chosen for it from the server list.

#include "DispatchFixture.h"

#include "reports/uEXLAmountClientBalance.h"
#include "reports/uEXLBalanceOfAccount.h"
#include "reports/uEXLDataOnClients.h"

using namespace dispatch_test;

// Each test sets the page's controls, has the report module made for its index and then reads the
// option fields of that module directly.
class AccountReportsDispatchTest : public DispatchTest {
protected:
    void Set(const char* Name, bool Value) { Form->Comp<TCheckBox>(Name)->SetChecked(Value); }
};

TEST_F(AccountReportsDispatchTest, Report2TakesItsOptions) {
    Open();
    Mark({101});
    SaveMode();
    // Neighbouring boxes get opposite states, and the second round turns them all round, so
    // neither swapped fields nor a fixed value can pass.
    for (bool on : {true, false}) {
        SCOPED_TRACE(on);
        Set("CB_Add", on);
        Set("CB_Disc", !on);
        Set("CB_Comp", on);
        Set("chkWithAccountCorrect", !on);
        Set("chbGetPaymentName", on);
        // Holds the module while rep, a plain pointer to it, is in use; declared inside the loop
        // so that each round gets its own.
        IEXLReportDMPtr intf;
        auto* rep = Made<TEXLAmountClientBalance>(2, intf);
        ASSERT_NE(rep, nullptr);
        EXPECT_EQ(rep->FAdd, on);
        EXPECT_EQ(rep->FDisc, !on);
        EXPECT_EQ(rep->FComp, on);
        EXPECT_EQ(rep->FWithAccountCorrect, !on);
        EXPECT_EQ(rep->FGetPaymentName, on);
        EXPECT_GT(rep->DS->RecordCount(), 0);
    }
}

TEST_F(AccountReportsDispatchTest, Report6TakesOneFlagPerKind) {
    static const char* const kKinds[] = {"chkClientFullName", "chkClientContract", "chkClientINN", "chkClientKPP",
                                         "chkClientAddress",  "chkClientPhone",    "chkClientFax", "chkClientMail",
                                         "chkClientFace",     "chkClientBank",     "chkClientComent",
                                         "chkClientManager",  "chkClientFactAddress", "chkClientCard"};
    Open();
    Mark({101});
    SaveMode();
    // Two rounds, with off = 1 and then 14: all kinds are ticked but the first, then all but the
    // last, which catches a shift by one at either end.
    for (int off = 1; off <= 14; off += 13) {
        SCOPED_TRACE(off);
        for (int k = 1; k <= 14; ++k) Set(kKinds[k - 1], k != off);
        Set("chkNotEmpty", off == 1);
        IEXLReportDMPtr intf;
        auto* rep = Made<TEXLDataOnClients>(6, intf);
        ASSERT_NE(rep, nullptr);
        // FInfoKinds is counted from 1 while the array of names starts at 0, hence k here and k -
        // 1 when the boxes are set.
        for (int k = 1; k <= 14; ++k) EXPECT_EQ(rep->FInfoKinds[k], k != off) << k;
        EXPECT_EQ(rep->FNotEmpty, off == 1);
    }
}

TEST_F(AccountReportsDispatchTest, Report8TakesItsOptionsAndChosenServices) {
    Open();
    Mark({101});
    SaveMode();
    Set("chkShowContactInfo", true);
    Set("chkShowInfoThreshold", false);
    Set("chkBalanceOfAccountRemainsNotNull", true);
    Fill(Form->BalanceOfAccountSrvList(), {3});
    IEXLReportDMPtr intf;
    auto* rep = Made<TEXLBalanceOfAccount>(8, intf);
    ASSERT_NE(rep, nullptr);
    EXPECT_TRUE(rep->FShowContactInfo);
    EXPECT_FALSE(rep->FShowInfoThreshold);
    EXPECT_TRUE(rep->FBalanceOfAccountRemainsNotNull);
    std::vector<std::string> services;
    // Reads the rows and not just a field, since the chosen service has to limit the report's
    // data: ID 3 leaves the one line for Аи-95.
    for (rep->DS->First(); !rep->DS->Eof(); rep->DS->Next())
        services.push_back(rep->DS->FieldByName("service_name")->AsString());
    EXPECT_EQ(services, std::vector<std::string>{"Аи-95"});
    // The first module is released before intf is used again; rep must not be read between here
    // and its next assignment.
    intf.Release();

    // all services: every account of the client (roubles, Аи-95, washes, oil)
    Form->BalanceOfAccountSrvList()->All = true;
    rep = Made<TEXLBalanceOfAccount>(8, intf);
    ASSERT_NE(rep, nullptr);
    EXPECT_EQ(rep->DS->RecordCount(), 4);
}
