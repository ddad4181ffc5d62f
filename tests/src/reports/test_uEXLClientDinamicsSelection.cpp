// The dynamics of fuel taking by month: the output fields and captions made from the month count,
// the months a cursor row matches, the month columns inserted into the sheet, the bands widened
// and the totals hidden.

#include "PriceReportsFixture.h"

#include "libs/Ucomrepresources.h"
#include "reports/uEXLClientDinamicsSelection.h"
#include "rtl/DateUtils.h"

#include <algorithm>

namespace {

std::vector<std::string> FieldNames(TDataSet* DS) {
    std::vector<std::string> r;
    for (int i = 0; i < DS->FieldCount(); ++i) r.push_back(DS->Fields()[i]->FieldName());
    return r;
}

std::vector<std::string> Bands(TEXLReport* Rep) {
    std::vector<std::string> r;
    for (int i = 0; i < Rep->Bands()->Count(); ++i) r.push_back(Rep->Bands()->Items(i)->Range());
    return r;
}

std::vector<std::string> Line(TDataSet* DS, int Months) {
    std::vector<std::string> r;
    for (int i = 1; i <= Months; ++i) {
        TField* f = DS->FieldByName("MONTH_" + std::to_string(i));
        r.push_back(f->IsNull() ? "null" : f->AsString());
    }
    r.push_back(DS->FieldByName("TOTAL")->IsNull() ? "null" : DS->FieldByName("TOTAL")->AsString());
    return r;
}

}  // namespace

class DinamicsTest : public PriceReportsTest {
protected:
    TEXLClientDinamicsSelection* Make(int Months, bool Totals, bool StandIns) {
        auto* rep = StandIns ? CreateOnStandIns<TEXLClientDinamicsSelection>() : Create<TEXLClientDinamicsSelection>();
        rep->NumberOfMonths = static_cast<uint8_t>(Months);
        rep->ShowTotals = Totals;
        if (StandIns) rep->ospCLIENT_DINAMICS_SELECTION->SetStoredProcName("KV.PRICETEST.DINAMICS");
        return rep;
    }
    void Run(TEXLBaseAmountRep* Rep, TDateTime Begin, TDateTime End) {
        Rep->ClientKind = 1;
        Rep->SetTitle("Dynamics");
        Rep->SetPeriod(Begin, End);
        Rep->Prepare();
    }
};

TEST_F(DinamicsTest, MakesOneFieldAndOneCaptionPerMonth) {
    Mark(1, {101});
    // 15th of the first month to the 3rd of the third
    const TDateTime begin = IncDay(PeriodBegin(), 14);
    auto* rep = Make(3, true, false);
    IEXLReportDMPtr intf(rep);
    Run(rep, begin, IncDay(IncMonth(PeriodBegin(), 2), 2));
    EXPECT_EQ(FieldNames(rep->DS),
              (std::vector<std::string>{"ID", "WHO", "CLIENT_NAME", "MONTH_1", "MONTH_2", "MONTH_3", "TOTAL"}));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Dict(rep, "MONTH_" + std::to_string(i + 1)), FormatDateTime("dd.mm.yyyy", IncMonth(PeriodBegin(), i)));
    EXPECT_EQ(Dict(rep, "MONTH_4"), "<missing>");
    EXPECT_EQ(Dict(rep, "SummaryDataInfo1"), TranslateAplText(rrstrSymbols));
    EXPECT_EQ(Dict(rep, "SummaryDataInfo2"), TranslateAplText(rrstr_smb_Client));
}

TEST_F(DinamicsTest, TakesOnlyRowsOfTheFirstDayOfAMonthAtMidnight) {
    Mark(1, {101, 102, 103});
    auto* rep = Make(3, true, true);
    IEXLReportDMPtr intf(rep);
    Run(rep, PeriodBegin(), IncSecond(IncMonth(PeriodBegin(), 3), -1));
    // client 103 had no row: no line; client 102 only rows outside the months: an empty line
    ASSERT_EQ(rep->DS->RecordCount(), 2);
    rep->DS->First();
    EXPECT_EQ(rep->DS->FieldByName("ID")->AsInteger(), 101);
    EXPECT_EQ(rep->DS->FieldByName("WHO")->AsInteger(), 1);
    // a second row of a month replaces the first one's amount, the total counts both
    EXPECT_EQ(Line(rep->DS, 3), (std::vector<std::string>{"4,5", "null", "30", "45"}));
    rep->DS->Next();
    EXPECT_EQ(rep->DS->FieldByName("CLIENT_NAME")->AsString().rfind("[102] ", 0), 0u);
    EXPECT_EQ(Line(rep->DS, 3), (std::vector<std::string>{"null", "null", "null", "null"}));
}

TEST_F(DinamicsTest, InsertsTheMonthColumnsAndWidensTheBands) {
    Mark(1, {101, 102, 104});
    struct TCase {
        int Months;
        std::vector<std::string> Bands;
        std::string Total, Last;
    };
    for (const TCase& c : {TCase{1, {"A1:E5", "A6:E6", "A7:E13"}, "D", "E"}, TCase{3, {"A1:G5", "A6:G6", "A7:G13"}, "F", "G"},
                           TCase{6, {"A1:J5", "A6:J6", "A7:J13"}, "I", "J"}}) {
        SCOPED_TRACE(c.Months);
        auto* rep = Make(c.Months, true, false);
        IEXLReportDMPtr intf(rep);
        Run(rep, PeriodBegin(), IncSecond(IncMonth(PeriodBegin(), c.Months), -1));
        const TXlsxFile book = Save(rep, "dinamics" + std::to_string(c.Months));
        EXPECT_EQ(Bands(rep->EXLRep), c.Bands);
        const TXlsxSheet& s = book.Sheet("ClientDinamicsSelection");
        EXPECT_EQ(UnresolvedExpressions(s), std::vector<std::string>{});
        for (int i = 0; i < c.Months; ++i) {
            const std::string col = ColumnLetters(3 + i);
            EXPECT_EQ(CellText(s, col + "5"), FormatDateTime("dd.mm.yyyy", IncMonth(PeriodBegin(), i))) << col;
            if (i > 0) {
                EXPECT_GT(s.ColumnWidth(3 + i), 0) << col;
            }
        }
        EXPECT_EQ(CellText(s, c.Total + "5"), Dict(rep, "resTotal"));
        // the rows: three clients, then the totals; each total the sum of its months
        ASSERT_EQ(RowsStartingWith(s, 1, "[10"), (std::vector<int>{6, 7, 8}));
        EXPECT_EQ(CellText(s, "A9"), Dict(rep, "resTotal"));
        double months = 0;
        for (rep->DS->First(); !rep->DS->Eof(); rep->DS->Next())
            for (int i = 1; i <= c.Months; ++i) months += rep->DS->FieldByName("MONTH_" + std::to_string(i))->AsFloat();
        EXPECT_NEAR(std::stod(CellText(s, c.Total + "9")), months, 1e-6);
        EXPECT_EQ(CellText(s, c.Last + "6"), "");
        // the title lines span the table up to the total column
        for (const std::string r : {"1", "2", "3", "4"})
            EXPECT_NE(std::find(s.Merges.begin(), s.Merges.end(), "A" + r + ":" + c.Total + r), s.Merges.end()) << r;
        // the former last column narrowed once months were added
        if (c.Months > 1) {
            EXPECT_LT(s.ColumnWidth(4 + c.Months), s.ColumnWidth(3)) << c.Last;
        }
    }
}

TEST_F(DinamicsTest, TwelveMonthsEndAtColumnP) {
    Mark(1, {101});
    auto* rep = Make(12, true, false);
    IEXLReportDMPtr intf(rep);
    Run(rep, PeriodBegin(), IncSecond(IncMonth(PeriodBegin(), 12), -1));
    const TXlsxFile book = Save(rep, "dinamics12");
    EXPECT_EQ(Bands(rep->EXLRep), (std::vector<std::string>{"A1:P5", "A6:P6", "A7:P13"}));
    const TXlsxSheet& s = book.Sheet("ClientDinamicsSelection");
    EXPECT_EQ(CellText(s, "N5"), FormatDateTime("dd.mm.yyyy", IncMonth(PeriodBegin(), 11)));
    EXPECT_EQ(CellText(s, "O5"), Dict(rep, "resTotal"));
    EXPECT_EQ(ColumnLetters(16), "P");
    EXPECT_EQ(ColumnLetters(27), "AA");
}

TEST_F(DinamicsTest, HidesTheTotalsRowAndColumnWhenAsked) {
    Mark(1, {101, 102, 104});
    for (int months : {1, 3}) {
        SCOPED_TRACE(months);
        auto* rep = Make(months, false, false);
        IEXLReportDMPtr intf(rep);
        Run(rep, PeriodBegin(), IncSecond(IncMonth(PeriodBegin(), months), -1));
        const TXlsxFile book = Save(rep, "dinamics_hidden" + std::to_string(months));
        const TXlsxSheet& s = book.Sheet("ClientDinamicsSelection");
        // the total column moved right with the months, still hidden; the months stay visible
        const int total = 3 + months;
        EXPECT_TRUE(s.ColumnHidden(total) || s.ColumnWidth(total) == 0) << total;
        for (int col = 3; col < total; ++col) EXPECT_FALSE(s.ColumnHidden(col)) << col;
        // the client rows stay, the totals row is hidden
        for (int row : {6, 7, 8}) EXPECT_FALSE(s.Rows.count(row) != 0 && s.Rows.at(row).Hidden) << row;
        ASSERT_EQ(s.Rows.count(9), 1u);
        EXPECT_TRUE(s.Rows.at(9).Hidden || s.Rows.at(9).Height == 0);
    }
}
