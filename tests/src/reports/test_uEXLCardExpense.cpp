// The purse expense report: the client's account rest by option, read once per client with purse
// rows, the card history switch, the limit texts and the marker formats.

#include "ReportsFixture.h"

#include "reports/uEXLCardExpense.h"

namespace {

// The account rest of the base currency at the end of the period, read apart from the report.
double AccountRest(TOraSession* Session, int Id, int Who, TDateTime Begin, TDateTime End) {
    TOwned<TOraStoredProc> p(New<TOraStoredProc>(nullptr));
    p->SetSession(Session);
    p->SetStoredProcName("KV.BALANCEPACK.BALANCE_OF_CLIENT");
    p->ParamByName("P_CLIENT_ID")->SetAsFloat(Id);
    p->ParamByName("P_WHO")->SetAsFloat(Who);
    p->ParamByName("P_BEGIN_DATE")->SetAsDateTime(Begin);
    p->ParamByName("P_END_DATE")->SetAsDateTime(End);
    p->ParamByName("P_SERVICE_ID")->SetAsFloat(1);
    p->ParamByName("P_BALANCE_TYPE")->SetAsFloat(1);
    p->ExecProc();
    // The output parameter has its value only after ExecProc, so it is read last.
    return p->ParamByName("P_AMOUNT_ON_END")->AsFloat();
}

}  // namespace

// Builds the report with the account rest on and off. A counter on the balance procedure shows how
// often it ran, AccountRest gives the expected value for each row, and the saved sheet shows
// whether the rest cells are filled.
TEST_F(ReportsTest, CardExpenseRestIsReadOncePerClientWithPurses) {
    // 202 has no purse rows
    Mark(0, {201, 202, 203});
    for (const bool rest : {true, false}) {
        SCOPED_TRACE(rest);
        auto* rep = Create<TEXLCardExpense>();
        IEXLReportDMPtr intf(rep);
        rep->FOutRestAccounFirstServ = rest;
        // Declared inside the loop and captured by reference, so each pass counts from zero. The
        // hook has to be in place before Prepare, whose calls it counts.
        int calls = 0;
        rep->ospClientBalance->AfterExecute = [&](TObject*, bool) { ++calls; };
        Prepare(rep, 0);
        // Three clients are marked but 202 has no purse rows, so the count is 2, not 3. Further
        // purse rows of the same client add no call.
        EXPECT_EQ(calls, rest ? 2 : 0);
        for (rep->DS->First(); !rep->DS->Eof(); rep->DS->Next()) {
            const int id = rep->DS->FieldByName("ID_CLIENT")->AsInteger();
            const double expected = rest ? AccountRest(Session, id, 0, PeriodBegin(), PeriodEnd()) : 0;
            EXPECT_DOUBLE_EQ(rep->DS->FieldByName("REST")->AsFloat(), expected) << id;
        }

        const TXlsxFile book = Save(rep, "expense");
        const TXlsxSheet& s = book.Sheet("CardExpense");
        const std::vector<int> headers = RowsStartingWith(s, 1, "[");
        ASSERT_EQ(headers.size(), 2u);
        for (int h : headers) {
            // The rest stands one row below the client header: a header in row 8 is checked
            // through I9 and J9.
            const std::string r = std::to_string(h + 1);
            EXPECT_EQ(CellText(s, "I" + r).empty(), !rest);
            EXPECT_EQ(CellText(s, "J" + r).empty(), !rest);
            if (rest) {
                EXPECT_EQ(NumberFormatOf(book, s, "J" + r), rep->GetCurrencyMask());
            }
        }
    }
}

TEST_F(ReportsTest, CardExpenseSendsTheHistorySwitchAndKeepsTheLimitType) {
    Mark(1, {101});
    for (const bool history : {true, false}) {
        SCOPED_TRACE(history);
        auto* rep = Create<TEXLCardExpense>();
        IEXLReportDMPtr intf(rep);
        rep->ospGET_CARD_INFO_4->SetStoredProcName("KV.REPTEST.PURSES");
        rep->FConsiderHistoryCard = history;
        Prepare(rep, 1);
        EXPECT_EQ(rep->ospGET_CARD_INFO_4->ParamByName("P_CONSIDER_HISTORY")->AsInteger(), history ? 1 : 0);
        // Only the third row has a limit, written with a decimal comma, yet all three rows keep
        // their limit type.
        EXPECT_EQ(FieldTexts(rep->DS, "DAY_LIMIT"), (std::vector<std::string>{"", "", "250,5"}));
        EXPECT_EQ(FieldTexts(rep->DS, "TYPE_LIMIT"), (std::vector<std::string>{"Daily", "Monthly", "Weekly"}));
        // The rest option is not set in this test, and the field then reads as the text 0, not as
        // an empty one.
        EXPECT_EQ(FieldTexts(rep->DS, "REST"), (std::vector<std::string>{"0", "0", "0"}));
    }
}

TEST_F(ReportsTest, CardExpenseFormatsMoneyCellsByTheMarker) {
    Mark(1, {101, 102});
    auto* rep = Create<TEXLCardExpense>();
    IEXLReportDMPtr intf(rep);
    Prepare(rep, 1);
    const TXlsxFile book = Save(rep, "expense");
    const TXlsxSheet& s = book.Sheet("CardExpense");
    int rows = 0;
    for (const auto& [pos, cell] : s.Cells) {
        // The key is row, then column, so 5 is column E. Rows up to 7 stand above the detail rows.
        if (pos.second != 5 || pos.first <= 7 || !cell.HasValue) continue;  // the currency code of detail rows
        ++rows;
        const std::string r = std::to_string(pos.first);
        const std::string mask = cell.Value == "1" ? rep->GetCostMask() : rep->GetAmountMask();
        for (const char* col : {"H", "I", "J"}) EXPECT_EQ(NumberFormatOf(book, s, col + r), mask) << col << r;
    }
    // Without a matching row the loop would check nothing and still pass.
    EXPECT_GT(rows, 0);
}
