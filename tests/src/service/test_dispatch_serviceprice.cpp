// Dispatch of the reports by service and price: the check boxes of the main form reach the option
// fields.

#include "DispatchFixture.h"

#include "reports/uEXLClientServices.h"

using namespace dispatch_test;

class ServicePriceDispatchTest : public DispatchTest {
protected:
    void SetUp() override {
        DispatchTest::SetUp();
        GrantEveryReport();
    }
};

TEST_F(ServicePriceDispatchTest, Report23TakesTheTotalsAndCardGroupSwitches) {
    Open();
    Mark({101});
    SaveMode();
    for (const auto& [totals, filter] : {std::pair{false, false}, std::pair{true, false}, std::pair{false, true}}) {
        SCOPED_TRACE(std::to_string(totals) + std::to_string(filter));
        Form->Comp<TCheckBox>("chbTotalSRV")->SetChecked(totals);
        Form->Comp<TCheckBox>("chkSetFilterByCrdGrp")->SetChecked(filter);
        IEXLReportDMPtr intf;
        auto* rep = Made<TdmEXLClientServices>(23, intf);
        ASSERT_NE(rep, nullptr);
        EXPECT_EQ(rep->ShowServiceTotals, totals);
        EXPECT_EQ(rep->FilterByCardGroups, filter);
    }
}
