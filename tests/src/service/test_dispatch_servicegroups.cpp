// Dispatch of the reports with one column group per active service: the states of their pages'
// controls reach the option fields, and report 17's check box chooses between its two classes.

#include "DispatchFixture.h"

#include "reports/EXLClientPriceRep.h"
#include "reports/EXLClientPriceTotalRep.h"
#include "reports/uEXLAmountClientBalance2.h"
#include "reports/uEXLAmountClientSumBalance2.h"
#include "reports/uEXLClientBalanceTurnover.h"

using namespace dispatch_test;

// Drives the option controls of the open main form by name and then compares the option fields of
// the module that Made returns with the states just set. Reports 12 and 13 go through one shared
// table of three cases, while reports 64 and 17 run twice, with their switches on and then off.
// The form must be open, a client marked and save mode set before the first Made. One form serves
// a whole test, so a case sets each control it checks instead of relying on defaults.
class ServiceGroupsDispatchTest : public DispatchTest {
protected:
    void Set(const char* Name, bool Value) { Form->Comp<TCheckBox>(Name)->SetChecked(Value); }
    void Choose(const char* Name, int Index) { Form->Comp<TRadioGroup>(Name)->SetItemIndex(Index); }
};

TEST_F(ServiceGroupsDispatchTest, Reports12And13TakeTheirOptions) {
    Open();
    Mark({101});
    SaveMode();
    struct TCase {
        int View;
        bool Refill, WriteOff;
        bool OnlyPostponed, Postponed;
        // Follows from the two flags before it: postponed alone gives 1, neither gives 0, and
        // only-postponed gives -1 even though Postponed is false in that row.
        int Sent;  // P_POSTPONED
        bool Flags;
    };
    // View 0 must yield refills alone, view 1 write-offs alone and view 2 both.
    const TCase cases[] = {{0, true, false, false, true, 1, true},
                           {1, false, true, false, false, 0, false},
                           {2, true, true, true, false, -1, true}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.View);
        // The view comes before the return box because choosing write-offs clears that box; set
        // the other way round, the choice could undo the state under test.
        Choose("rgViewAccClnBlns2", c.View);
        Choose("rgSortAccClnBlns2", c.View == 1 ? 1 : 0);
        Set("chAccClnBlns2OnlyPostponed", c.OnlyPostponed);
        Set("chAccClnBlns2Postponed", c.Postponed);
        Set("chAccClnBlns2Correct", c.Flags);
        // Opposite to the box above, so two fields written in swapped order would show: Flags true
        // expects Correct 1 and Purse 0.
        Set("chAccClnBlns2Purse", !c.Flags);
        Set("chkReturnAcc", c.Flags);
        Set("chkUseNameForReport", !c.Flags);
        IEXLReportDMPtr a;
        auto* r12 = Made<TdmEXLAmountClientBalance2>(12, a);
        ASSERT_NE(r12, nullptr);
        EXPECT_EQ(r12->FViewAccClnBlns2Refill, c.Refill);
        EXPECT_EQ(r12->FViewAccClnBlns2WriteOff, c.WriteOff);
        EXPECT_EQ(r12->FSortAccClnBlns2, c.View == 1 ? 1 : 0);
        EXPECT_EQ(r12->FAccClnBlns2Postponed, c.Sent);
        EXPECT_EQ(r12->FAccClnBlns2Correct, c.Flags ? 1 : 0);
        EXPECT_EQ(r12->FAccClnBlns2Purse, c.Flags ? 0 : 1);
        EXPECT_EQ(r12->FReturnAcc, c.Flags ? 1 : 0);
        EXPECT_EQ(r12->FUseNameForReport, c.Flags ? 0 : 1);

        Choose("rgViewAccClnSumBlns2", c.View);
        Set("chAccClnSumBlns2OnlyPostponed", c.OnlyPostponed);
        Set("chAccClnSumBlns2Postponed", c.Postponed);
        Set("chAccClnSumBlns2Correct", c.Flags);
        Set("chAccClnSumBlns2Purse", !c.Flags);
        Set("chAccClnSumBlns2ReturnAcc", c.Flags);
        Set("chkUseNameForReportForSum", !c.Flags);
        IEXLReportDMPtr b;
        auto* r13 = Made<TdmEXLAmountClientSumBalance2>(13, b);
        ASSERT_NE(r13, nullptr);
        EXPECT_EQ(r13->FViewAccClnSumBlns2Refill, c.Refill);
        EXPECT_EQ(r13->FViewAccClnSumBlns2WriteOff, c.WriteOff);
        EXPECT_EQ(r13->FAccClnSumBlns2Postponed, c.Sent);
        EXPECT_EQ(r13->FAccClnSumBlns2Correct, c.Flags ? 1 : 0);
        EXPECT_EQ(r13->FAccClnSumBlns2Purse, c.Flags ? 0 : 1);
        EXPECT_EQ(r13->FAccClnSumBlns2ReturnAcc, c.Flags ? 1 : 0);
        EXPECT_EQ(r13->FUseNameForReportForSum, c.Flags ? 0 : 1);
    }
}

TEST_F(ServiceGroupsDispatchTest, Report64TakesItsOptionsAndReport17ItsClass) {
    Open();
    Mark({101});
    SaveMode();
    for (bool on : {true, false}) {
        SCOPED_TRACE(on);
        Choose("rgSortBy", on ? 1 : 0);
        Set("chkNameForReport", on);
        IEXLReportDMPtr a;
        auto* r64 = Made<TdmEXLClientBalanceTurnover>(64, a);
        ASSERT_NE(r64, nullptr);
        EXPECT_EQ(r64->SortOrder, on ? 1 : 0);
        EXPECT_EQ(r64->NameForReport, on ? 1 : 0);
        // no reason picked: the empty list
        EXPECT_EQ(r64->Operations, "");
        EXPECT_GT(r64->DS->RecordCount(), 0);

        Set("CheckBoxClientPriceTotal", on);
        IEXLReportDMPtr b;
        // Both classes answer to number 17, so the type asked for must follow the box just set.
        if (on)
            EXPECT_NE(Made<TEXLClientPriceTotal>(17, b), nullptr);
        else
            EXPECT_NE(Made<TEXLClientPrice>(17, b), nullptr);
    }
}
