// The account state report: the client's state text by its in-work flag, the threshold columns
// hidden by the options, the server's date in the header and the cost places of the amounts.

#include "CardReportsFixture.h"

#include "libs/Ucomrepresources.h"
#include "reports/uEXLClientCardAccountStatus.h"
#include "rtl/DateUtils.h"

// Feeds the report four accounts of one client that differ in their in-work flag, and compares the
// fields row by row.
TEST_F(CardReportsTest, AccountStatusTellsTheClientsStateOnce) {
    Mark(1, {101});
    auto* rep = CreateOnStandIns<TEXLClientCardAccountStatus>();
    IEXLReportDMPtr intf(rep);
    rep->ospGet_client_card_account_status->SetStoredProcName("KV.CARDTEST.ACCOUNT_STATUS");
    Prepare(rep, 1);
    // in-work flags 1, 0, null and -1
    const std::string inWork = TranslateAplText(rrstrInWork), notInWork = TranslateAplText(rrstrNotInWork);
    // Zero and null both give the not-in-work text, while -1 matches neither state and leaves the
    // text empty.
    EXPECT_EQ(FieldTexts(rep->DS, "state_name"), (std::vector<std::string>{inWork, notInWork, notInWork, ""}));
    EXPECT_EQ(FieldTexts(rep->DS, "account_id"), (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_EQ(FieldTexts(rep->DS, "client_name"), (std::vector<std::string>(4, "ООО «Автотранс»")));
    EXPECT_EQ(FieldTexts(rep->DS, "ml_inform_barrier"), (std::vector<std::string>(4, "6")));
}

TEST_F(CardReportsTest, AccountStatusHidesTheThresholdsNotAskedFor) {
    Mark(1, {101, 102});
    struct TCase {
        bool SL, WL, ML;
        std::vector<int> Hidden;  // columns of width 0
    };
    // Each option governs a pair of columns: with only WL on, columns 11 and 12 stay visible and
    // the other two pairs are hidden.
    for (const TCase& c : {TCase{false, false, false, {9, 10, 11, 12, 13, 14}}, TCase{true, true, true, {}},
                           TCase{false, true, false, {9, 10, 13, 14}}}) {
        // The trace shows the three flags as digits, 010 for the last case.
        SCOPED_TRACE(std::to_string(c.SL) + std::to_string(c.WL) + std::to_string(c.ML));
        auto* rep = Create<TEXLClientCardAccountStatus>();
        IEXLReportDMPtr intf(rep);
        rep->ShowSLBarrier = c.SL;
        rep->ShowWLBarrier = c.WL;
        rep->ShowMLBarrier = c.ML;
        Prepare(rep, 1);
        const TXlsxFile book = Save(rep, "status");
        const TXlsxSheet& s = book.Sheet("ClientCardAccountStatus");
        std::vector<int> hidden;
        // Columns are collected in ascending order, as in the expected lists. The loop runs one
        // past the last threshold column, so column 15 must stay visible in every case.
        for (int col = 1; col <= 15; ++col)
            if (s.ColumnWidth(col) == 0 || s.ColumnHidden(col)) hidden.push_back(col);
        EXPECT_EQ(hidden, c.Hidden);
        // the columns keep their place
        EXPECT_EQ(CellText(s, "N6"), "");
        // The heading is in M6 even when column M is hidden: columns are narrowed, not removed, so
        // the others do not shift.
        EXPECT_EQ(CellText(s, "M6"), Dict(rep, "resMonthLimit"));
    }
}

TEST_F(CardReportsTest, AccountStatusShowsTheServersDateAndCostPlaces) {
    Mark(1, {101, 102});
    // The fraction 0.5 is noon, and the header must still show the date alone.
    SetClockOverride(EncodeDate(2031, 5, 17) + 0.5);
    auto* rep = Create<TEXLClientCardAccountStatus>();
    IEXLReportDMPtr intf(rep);
    Prepare(rep, 1);
    TXlsxFile book = [&] {
        // The destructor resets the clock when the lambda ends, also when Save throws, so the set
        // date does not reach other tests.
        struct TRestore {
            ~TRestore() { SetClockOverride(0); }
        } restore;
        return Save(rep, "status");
    }();
    // The clock is already reset here, so the date must have been stored earlier, during Prepare
    // or Save.
    EXPECT_EQ(Dict(rep, "sysdate"), DateToStr(EncodeDate(2031, 5, 17)));
    const TXlsxSheet& s = book.Sheet("ClientCardAccountStatus");
    EXPECT_EQ(UnresolvedExpressions(s), std::vector<std::string>{});
    EXPECT_EQ(CellText(s, "A2"), Dict(rep, "resOnDate") + " 17.05.2031");
    // firm 101: its rouble and fuel accounts, its state on the first one
    EXPECT_EQ(RowsStartingWith(s, 1, "[101] "), std::vector<int>{8});
    // The header of firm 101 is in row 8, so its accounts are in rows 9 and 10, and only the first
    // carries the state text.
    EXPECT_EQ(CellText(s, "D9"), TranslateAplText(rrstrInWork));
    EXPECT_EQ(CellText(s, "D10"), "");
    EXPECT_EQ(NumberFormatOf(book, s, "H9"), rep->GetCostMask());
    // The fuel account's row has the cost mask too, unlike reports that choose the mask by
    // currency.
    EXPECT_EQ(NumberFormatOf(book, s, "N10"), rep->GetCostMask());
}
