// The account statement: runs of equal operation and currency merged into one line, numbers that
// run across clients, one balance call per client and currency, the sheet walked by currency, the
// marker's places on detail and currency footer, the cleared marker.

#include "StatementReportsFixture.h"

#include "reports/uEXLAmountClientBalance3.h"
#include "rtl/DateUtils.h"

namespace {

// The date text of a stand-in row: the period start plus Days, at 10 o'clock.
std::string DateText(TdmEXLAmountClientBalance3* Rep, int Days) {
    return FormatDateTime(Rep->ReportDateTimeFormat(), Rep->PeriodBegin + Days + 10.0 / 24);
}

}  // namespace

class ClientBalance3Test : public StatementReportsTest {
protected:
    TdmEXLAmountClientBalance3* Rep = nullptr;

    // The module on the stand-ins, prepared for the firms.
    void Run(const std::vector<int>& Firms) {
        Mark(1, Firms);
        Rep = CreateOnStandIns<TdmEXLAmountClientBalance3>();
        Rep->ospAmountClientBalance3->SetStoredProcName("KV.STMTTEST.STATEMENT");
        Rep->ospBalance->SetStoredProcName("KV.STMTTEST.BALANCE");
        Prepare(Rep, 1);
    }
};

TEST_F(ClientBalance3Test, MergesConsecutiveRunsPerClientAndCurrency) {
    Run({101, 102, 103});
    IEXLReportDMPtr intf(Rep);
    // walked by currency; within a currency in the order added, client after client
    EXPECT_EQ(FieldTexts(Rep->DS_2, "RECORD_ID"), (std::vector<std::string>{"1", "2", "3", "5", "8", "4", "6", "7"}));
    EXPECT_EQ(FieldTexts(Rep->DS_2, "ID"),
              (std::vector<std::string>{"101", "101", "101", "101", "102", "101", "101", "102"}));
    EXPECT_EQ(FieldTexts(Rep->DS_2, "OPERATION"), (std::vector<std::string>{"A", "B", "A", "A", "A", "A", "", ""}));
    EXPECT_EQ(FieldTexts(Rep->DS_2, "SUMPRICE"),
              (std::vector<std::string>{"60,75", "5", "1", "2", "100", "7", "4", "8"}));
    EXPECT_EQ(Rep->LastRecordId(), 8);
    // a run of three shows its first and last dates, a single row only its own
    EXPECT_EQ(FieldTexts(Rep->DS_2, "DATEOF"),
              (std::vector<std::string>{DateText(Rep, 1) + " - " + DateText(Rep, 3), DateText(Rep, 4), DateText(Rep, 5),
                                        DateText(Rep, 7), DateText(Rep, 2), DateText(Rep, 6), DateText(Rep, 8),
                                        DateText(Rep, 1)}));
    // every line carries its currency's amounts; a null opening amount reads as 0
    EXPECT_EQ(FieldTexts(Rep->DS_2, "BALANCE_IN"),
              (std::vector<std::string>{"1101", "1101", "1101", "1101", "1102", "2101", "2101", "0"}));
    EXPECT_EQ(FieldTexts(Rep->DS_2, "BALANCE_OUT"),
              (std::vector<std::string>{"2101,5", "2101,5", "2101,5", "2101,5", "2102,5", "4101,5", "4101,5", "4102,5"}));
    // once per client and currency, in the order met; none for the client without rows
    EXPECT_EQ(BalanceCalls(),
              (std::vector<std::string>{"101,1,1,1,0,0", "101,1,2,1,0,0", "102,1,2,1,0,0", "102,1,1,1,0,0"}));
    EXPECT_TRUE(Rep->DS->IsEmpty());
    EXPECT_EQ(Rep->KeptGroups.Value(),
              (TLabelGroups{0, lgCommon, lgSignatures, lgTotals, lgPricing, lgBalance, lgAccounting}).Value());
}

TEST_F(ClientBalance3Test, ClientWithoutRowsGivesAnEmptyReport) {
    BoxesExpected = true;
    Run({103});
    IEXLReportDMPtr intf(Rep);
    EXPECT_TRUE(Rep->DS_2->IsEmpty());
    EXPECT_TRUE(Rep->IsEmpty());
    EXPECT_EQ(BalanceCalls(), std::vector<std::string>{});
}

TEST_F(ClientBalance3Test, SheetShowsEachCurrencyOfAllClientsAndFormatsByMarker) {
    Run({101, 102});
    IEXLReportDMPtr intf(Rep);
    const TXlsxFile book = Save(Rep, "balance3");
    const TXlsxSheet& s = book.Sheet("AmountClientBalance3");
    EXPECT_EQ(UnresolvedExpressions(s), std::vector<std::string>{});
    // client header, currency header, lines, three footer rows, client footer
    const std::string client = Dict(Rep, "resClient") + ": ";
    EXPECT_EQ(RowsStartingWith(s, 1, client + "[101]"), (std::vector<int>{8, 25}));
    EXPECT_EQ(RowsStartingWith(s, 1, client + "[102]"), (std::vector<int>{18, 33}));
    EXPECT_EQ(CellText(s, "A9"), Dict(Rep, "resCurrency") + ": Cur1");
    EXPECT_EQ(CellText(s, "A26"), Dict(Rep, "resCurrency") + ": Cur2");
    EXPECT_EQ(CellText(s, "A10"), DateText(Rep, 1) + " - " + DateText(Rep, 3));
    EXPECT_EQ(RowTexts(s, 10).at(3), "A");
    EXPECT_EQ(CellText(s, "F10"), "60.75");
    EXPECT_EQ(CellText(s, "F20"), "100");
    // currency 1 of firm 101: opening amount, sum of the lines, closing amount
    EXPECT_EQ(CellText(s, "D14"), "1101");
    EXPECT_EQ(CellText(s, "F15"), "68.75");
    EXPECT_EQ(CellText(s, "D16"), "2101.5");
    EXPECT_EQ(CellText(s, "F30"), "11");
    // "1" gives the money places, another currency the amount places
    const std::string money = NumberFormatOf(book, s, "F10"), amount = NumberFormatOf(book, s, "F27");
    EXPECT_NE(money, amount);
    for (const char* a : {"D14", "F15", "D16", "F20"}) EXPECT_EQ(NumberFormatOf(book, s, a), money) << a;
    for (const char* a : {"D29", "F30", "D31", "F35"}) EXPECT_EQ(NumberFormatOf(book, s, a), amount) << a;
    for (int r = 1; r <= 45; ++r) EXPECT_EQ(CellText(s, "H" + std::to_string(r)), "") << r;
}

TEST_F(ClientBalance3Test, DemoStatementBuilds) {
    Mark(1, {101, 102, 103});
    auto* rep = Create<TdmEXLAmountClientBalance3>();
    IEXLReportDMPtr intf(rep);
    Prepare(rep, 1);
    ASSERT_FALSE(rep->DS_2->IsEmpty());
    for (rep->DS_2->First(); !rep->DS_2->Eof(); rep->DS_2->Next())
        EXPECT_NE(rep->DS_2->FieldByName("CURRENCY")->AsString(), "");
    const TXlsxFile book = Save(rep, "balance3demo");
    EXPECT_EQ(UnresolvedExpressions(book.Sheet("AmountClientBalance3")), std::vector<std::string>{});
}
