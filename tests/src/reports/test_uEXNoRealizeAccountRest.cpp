// The unrealised remainders: the row filter on sale and opening amount, the required parameters,
// the legend lines, the marker's places and the cleared marker.

#include "TurnoverReportsFixture.h"

#include "libs/Ucomrepresources.h"
#include "reports/uEXNoRealizeAccountRest.h"
#include "rtl/DateUtils.h"

TEST_F(TurnoverReportsTest, NoRealizeAccountRestListsOnlyServicesSoldBelowTheOpeningAmount) {
    Mark(1, {101, 102});
    auto* rep = CreateOnStandIns<TdmEXNoRealizeAccountRest>();
    IEXLReportDMPtr intf(rep);
    rep->ospGetNoRealizeAccountRest->SetStoredProcName("KV.TURNTEST.NO_REALIZE");
    Prepare(rep, 1);
    // equal, both null and above are left out; a null sale below a positive opening amount stays
    EXPECT_EQ(FieldTexts(rep->DS, "service_id"), (std::vector<std::string>{"1", "7"}));
    EXPECT_EQ(rep->KeptGroups.Value(), (TLabelGroups{0, lgCommon, lgSignatures, lgClient, lgBalance}).Value());
    EXPECT_EQ(Dict(rep, "SummaryDataInfo1"), TranslateAplText(rrstrNote));
    EXPECT_EQ(Dict(rep, "SummaryDataInfo2"), TranslateAplText(rrstr_smb_Client));
    EXPECT_EQ(Dict(rep, "SummaryDataInfo3"), "");

    const TXlsxFile book = Save(rep, "norealize");
    const TXlsxSheet& s = book.Sheet("NoRealizeAccountRest");
    EXPECT_EQ(UnresolvedExpressions(s), std::vector<std::string>{});
    // client 101: header 6, rows 7 and 8
    EXPECT_EQ(RowsStartingWith(s, 1, "[101] "), std::vector<int>{6});
    EXPECT_EQ(CellText(s, "G7"), "81.5");
    EXPECT_EQ(CellText(s, "G8"), "9.5");
    const std::string cost = NumberFormatOf(book, s, "D7"), amount = NumberFormatOf(book, s, "D8");
    EXPECT_NE(cost, amount);
    EXPECT_EQ(NumberFormatOf(book, s, "G7"), cost);
    EXPECT_EQ(NumberFormatOf(book, s, "G8"), amount);
    EXPECT_EQ(CellText(s, "I7"), "");
    EXPECT_EQ(CellText(s, "I8"), "");
}

TEST_F(TurnoverReportsTest, NoRealizeAccountRestNeedsItsOwnParameters) {
    // the framework shows the error before it passes it on
    BoxesExpected = true;
    Mark(1, {101});
    auto* rep = CreateOnStandIns<TdmEXNoRealizeAccountRest>();
    IEXLReportDMPtr intf(rep);
    rep->ospGetNoRealizeAccountRest->SetStoredProcName("KV.TURNTEST.NO_REALIZE_SHORT");
    try {
        Prepare(rep, 1);
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        EXPECT_NE(e.Message().find("P_END_DATE"), std::string::npos) << e.Message();
    }
}

TEST_F(TurnoverReportsTest, NoRealizeAccountRestRunsOnTheDemoData) {
    Mark(1, {101, 102});
    auto* rep = Create<TdmEXNoRealizeAccountRest>();
    IEXLReportDMPtr intf(rep);
    rep->SetPeriod(IncMonth(PeriodBegin(), 3), PeriodEnd());
    rep->ClientKind = 1;
    rep->SetTitle("Report");
    rep->Prepare();
    // fuel accounts of firms 101 (service 3) and 102 (service 5) keep refills the cards did not use
    EXPECT_EQ(FieldTexts(rep->DS, "service_id"), (std::vector<std::string>{"3", "5"}));
}
