// Dispatch of the turnover by client, the card purses with top-ups, the operations on client cards
// and the services per client card: the states of their pages' controls reach the option fields,
// a hidden online choice is sent as -1, and report 7's check box chooses its class.

#include "DispatchFixture.h"

#include "reports/uEXLCardClientsOperations.h"
#include "reports/uEXLCardExpense.h"
#include "reports/uEXLClientCardsServices.h"
#include "reports/uEXLPurseTurnoverOfClient.h"
#include "reports/uEXLTransactionOfServices.h"

using namespace dispatch_test;

// Options go from the page's controls into the module when it is made, so every round sets the
// controls first and only then asks for the report.
class CardOperationsDispatchTest : public DispatchTest {
protected:
    void Set(const char* Name, bool Value) { Form->Comp<TCheckBox>(Name)->SetChecked(Value); }
    void Choose(const char* Name, int Index) { Form->Comp<TRadioGroup>(Name)->SetItemIndex(Index); }
    void Show(const char* Name, bool Value) { Form->Comp<TRadioGroup>(Name)->SetVisible(Value); }
};

TEST_F(CardOperationsDispatchTest, Report9TakesItsOptions) {
    Open();
    Mark({101});
    SaveMode();
    const struct {
        int Order;
        // The sort key expected for the chosen radio item: item 0 gives "DATEOF" and item 1 gives
        // "SERVICE".
        const char* OrderBy;
        bool Flags;
        bool Visible;
        // Online is the item chosen in the radio group, Sent the value the report has to get. They
        // differ in the third case, where item 1 stays chosen in a hidden group and -1 is sent.
        int Online, Sent;
    } cases[] = {{0, "DATEOF", true, true, 2, 2}, {1, "SERVICE", false, true, 0, 0}, {-1, "", true, false, 1, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Order);
        Choose("RadioGroupClient", c.Order);
        Set("CheckBoxNoService", c.Flags);
        Set("chbServiceSummary9", !c.Flags);
        Set("chbShowImportID", c.Flags);
        Choose("rgOnlineTrnType2", c.Online);
        Show("rgOnlineTrnType2", c.Visible);
        IEXLReportDMPtr intf;
        auto* r = Made<TEXLTransactionOfServices>(9, intf);
        ASSERT_NE(r, nullptr);
        // no item chosen leaves the order empty
        EXPECT_EQ(r->FOrderBy, c.OrderBy);
        EXPECT_EQ(r->FNoService, c.Flags);
        EXPECT_EQ(r->FServiceSummary, !c.Flags);
        EXPECT_EQ(r->FShowImportID, c.Flags);
        EXPECT_EQ(r->FOnlineTrnType, c.Sent);
    }
}

// Both classes are made in each round from the same index, first with the box ticked and then
// without it, so the choice is shown to follow the box at that moment.
TEST_F(CardOperationsDispatchTest, Report7WithTopUpsIsItsSecondClassWithTheSameOptions) {
    Open();
    Mark({101});
    SaveMode();
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on);
        Set("chkOutRestAccounFirstServ", on);
        Set("chkConsiderHistoryCard", !on);
        Set("chkCardExpense_WrittenOn", true);
        // A separate holder for each class, as the first module is still held while the second is
        // made.
        IEXLReportDMPtr a;
        auto* topUps = Made<TEXLPurseTurnoverOfClient>(7, a);
        ASSERT_NE(topUps, nullptr);
        EXPECT_EQ(topUps->FOutRestAccounFirstServ, on);
        EXPECT_EQ(topUps->FConsiderHistoryCard, !on);
        Set("chkCardExpense_WrittenOn", false);
        IEXLReportDMPtr b;
        auto* expense = Made<TEXLCardExpense>(7, b);
        ASSERT_NE(expense, nullptr);
        // Only the first-service option is compared for this class; the card history option is
        // checked on the other one.
        EXPECT_EQ(expense->FOutRestAccounFirstServ, on);
    }
}

// Both reports are made in one round from one open form; each has its own holder-history box, and
// the two are set to opposite states.
TEST_F(CardOperationsDispatchTest, Reports21And22TakeTheirOptions) {
    Open();
    Mark({101});
    SaveMode();
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on);
        Set("chbIsServicesTotal", on);
        Set("chbEXLCardClientsOperationsShowNDS", on);
        Set("chkIsClientContract", !on);
        Set("chkUseHolderHistory", on);
        Set("chbEXLCardClientsOperationsShowDiscount", !on);
        Set("chbEXLCardClientsOperationsShowAddress", on);
        // In the second round item 2 is chosen but the group is hidden, so -1 is expected and not
        // 2.
        Choose("rgOnlineTrnType1", on ? 1 : 2);
        Show("rgOnlineTrnType1", on);
        IEXLReportDMPtr a;
        auto* r21 = Made<TdmEXLCardClientsOperations>(21, a);
        ASSERT_NE(r21, nullptr);
        EXPECT_EQ(r21->FIsServicesTotal, on);
        // The tax option is expected only together with the service totals, so the field is
        // compared with both.
        EXPECT_EQ(r21->FShowNDS, on && r21->FIsServicesTotal);
        EXPECT_EQ(r21->FIsClientContract, !on);
        EXPECT_EQ(r21->FUseHolderHistory, on);
        EXPECT_EQ(r21->FShowDiscount, !on);
        EXPECT_EQ(r21->FShowAddress, on);
        EXPECT_EQ(r21->FOnlineTrnType, on ? 1 : -1);

        // Set after report 21 has been made, since these boxes belong to report 22 alone.
        Set("chkEXLClientCardsServicesCONTRACT", on);
        Set("chkClCrdServUseHolderHistory", !on);
        IEXLReportDMPtr b;
        auto* r22 = Made<TdmEXLClientCardsServices>(22, b);
        ASSERT_NE(r22, nullptr);
        EXPECT_EQ(r22->FShowContract, on);
        EXPECT_EQ(r22->FUseHolderHistory, !on);
    }
}
