// The account turnover by changes: rows by service then client, the correction switch, the legend
// written at build time, the marker's places on detail and service footer, the cleared marker.

#include "TurnoverReportsFixture.h"

#include "libs/Ucomrepresources.h"
#include "reports/uEXLAmountClientBalance4.h"

TEST_F(TurnoverReportsTest, ClientBalance4SortsByServiceAndFormatsByMarker) {
    Mark(1, {101, 102});
    auto* rep = CreateOnStandIns<TdmEXLAmountClientBalance4>();
    IEXLReportDMPtr intf(rep);
    rep->ospAmountClientBalance4->SetStoredProcName("KV.TURNTEST.ACC_BLNS");
    Prepare(rep, 1);
    EXPECT_EQ(Bound("ACC_BLNS", "P_WITH_CORR"), "0");
    EXPECT_EQ(Bound("ACC_BLNS", "P_WHO"), "1");
    // the index puts service 1 before service 3
    EXPECT_EQ(FieldTexts(rep->DS, "id_service"), (std::vector<std::string>{"1", "3"}));
    EXPECT_EQ(FieldTexts(rep->DS, "ID_CLIENT"), (std::vector<std::string>{"101", "101"}));
    EXPECT_EQ(rep->KeptGroups.Value(),
              (TLabelGroups{0, lgCommon, lgSignatures, lgReportTotals, lgTotals, lgBalance}).Value());
    // the legend set is empty: nothing is written before the build
    EXPECT_EQ(Dict(rep, "SummaryDataInfo1"), "");

    const TXlsxFile book = Save(rep, "balance4");
    const TXlsxSheet& s = book.Sheet("AmountClientBalance4");
    EXPECT_EQ(UnresolvedExpressions(s), std::vector<std::string>{});
    EXPECT_EQ(Dict(rep, "SummaryDataInfo1"), TranslateAplText(rrstrNote));
    EXPECT_EQ(Dict(rep, "SummaryDataInfo2"), TranslateAplText(rrstr_smb_Client));
    // service 1: header 8, client 9, footer 10; service 3: header 11, client 12, footer 13
    EXPECT_EQ(RowsStartingWith(s, 1, "[101] "), (std::vector<int>{9, 12}));
    EXPECT_EQ(CellText(s, "A8"), Dict(rep, "resService") + ": S1");
    EXPECT_EQ(CellText(s, "D9"), "100");
    EXPECT_EQ(CellText(s, "F9"), "60");
    EXPECT_EQ(CellText(s, "F13"), "8.25");
    const std::string cost = NumberFormatOf(book, s, "D9"), amount = NumberFormatOf(book, s, "D12");
    EXPECT_NE(cost, amount);
    EXPECT_EQ(NumberFormatOf(book, s, "F10"), cost);
    EXPECT_EQ(NumberFormatOf(book, s, "E13"), amount);
    // the marker column is empty after the build
    for (int r = 1; r <= 30; ++r) EXPECT_EQ(CellText(s, "H" + std::to_string(r)), "") << r;
}

TEST_F(TurnoverReportsTest, ClientBalance4PassesTheCorrectionSwitch) {
    Mark(1, {101});
    auto* rep = CreateOnStandIns<TdmEXLAmountClientBalance4>();
    IEXLReportDMPtr intf(rep);
    rep->ospAmountClientBalance4->SetStoredProcName("KV.TURNTEST.ACC_BLNS");
    rep->WithCorrection = true;
    Prepare(rep, 1);
    EXPECT_EQ(Bound("ACC_BLNS", "P_WITH_CORR"), "1");
    EXPECT_EQ(Bound("ACC_BLNS", "P_ID_CLIENT"), "101");
}

TEST_F(TurnoverReportsTest, ClientBalance4CountsCorrectionsOnlyWhenAsked) {
    // firm 101 has a refill and a write-off by correction in the period
    auto turnover = [&](bool WithCorrection) {
        Mark(1, {101});
        auto* rep = Create<TdmEXLAmountClientBalance4>();
        IEXLReportDMPtr intf(rep);
        rep->WithCorrection = WithCorrection;
        Prepare(rep, 1);
        EXPECT_EQ(FieldTexts(rep->DS, "id_service"), (std::vector<std::string>{"1", "3"}));
        rep->DS->First();
        return std::make_pair(rep->DS->FieldByName("summa_plus")->AsFloat(),
                              rep->DS->FieldByName("summa_minus")->AsFloat());
    };
    const auto without = turnover(false), with = turnover(true);
    EXPECT_DOUBLE_EQ(with.first - without.first, 250.0);
    EXPECT_DOUBLE_EQ(with.second - without.second, 120.5);
}
