// The odometer control by month: the fillings of the month against the demo transactions, one row
// of monthly figures per card run, the figures written into each card's footer (the deviation as a
// fraction, the code as text), the colouring shared with the odometer control, and the collapsed
// block of a card without figures.

#include "R65ReportsFixture.h"

#include "reports/uEXLOdometrControl2.h"
#include "rtl/DateUtils.h"

#include <cmath>

namespace {

constexpr const char* kSheet = "OdometrControl2";
constexpr const char* kYellow = "FFFFFF9B";
constexpr const char* kRed = "FFFF7979";

bool RowHidden(const TXlsxSheet& S, int Row) {
    auto it = S.Rows.find(Row);
    return it != S.Rows.end() && (it->second.Hidden || (it->second.CustomHeight && it->second.Height == 0));
}

}  // namespace

class OdometrMonthTest : public R65ReportsTest {
protected:
    TDateTime Begin = 0, End = 0;

    TEXLOdometrControl2* Run(const std::vector<int>& Firms, int Month) {
        Mark(1, Firms);
        Begin = IncMonth(PeriodBegin(), Month);
        End = EndOfTheMonth(Begin);
        auto* rep = Create<TEXLOdometrControl2>();
        rep->NormOfFuelRate = 10;
        rep->ClientKind = 1;
        rep->SetTitle("Odometer");
        rep->SetPeriod(Begin, End);
        rep->Prepare();
        return rep;
    }
    // The litres of a card in a month, over the demo transactions.
    double Litres(const std::string& Card, TDateTime From, TDateTime To) const {
        return Q("SELECT coalesce(sum(-ot.mark * t.amount), 0) FROM KV.trn t JOIN KV.card c ON c.id = t.card_id "
                 "JOIN KV.operation_type ot ON ot.id = t.id_operation JOIN KV.service s ON s.id = t.service_id "
                 "WHERE c.gr_nomer = '" + Card + "' AND t.odometr IS NOT NULL AND s.is_fuel = 1 AND "
                 "t.id_operation IN (11, 12, 24, 25) AND t.dateof BETWEEN :PB AND :PE",
                 From, To);
    }
};

TEST_F(OdometrMonthTest, RowsOfTheMonthAndOneFigureRowPerCard) {
    for (int month : {0, 1}) {
        SCOPED_TRACE(month);
        auto* rep = Run({101, 180}, month);
        IEXLReportDMPtr intf(rep);
        const std::string where =
            " FROM KV.trn t JOIN KV.service s ON s.id = t.service_id WHERE t.who = 1 AND t.client_id IN (101, 180) "
            "AND t.odometr IS NOT NULL AND s.is_fuel = 1 AND t.id_operation IN (11, 12, 24, 25) AND t.dateof BETWEEN :PB AND :PE";
        EXPECT_EQ(rep->DS->RecordCount(), static_cast<int>(Q("SELECT count(*)" + where, Begin, End)));
        EXPECT_EQ(rep->ds_2->RecordCount(), static_cast<int>(Q("SELECT count(DISTINCT t.card_id)" + where, Begin, End)));
        for (rep->ds_2->First(); !rep->ds_2->Eof(); rep->ds_2->Next()) {
            const std::string card = rep->ds_2->FieldByName("SERVICE")->AsString();
            SCOPED_TRACE(card);
            EXPECT_NEAR(rep->ds_2->FieldByName("MONTH_AMOUNT")->AsFloat(), Litres(card, Begin, End), 1e-6);
            EXPECT_NEAR(rep->ds_2->FieldByName("MONTH_AMOUNT_1")->AsFloat(),
                        Litres(card, IncMonth(Begin, -1), Begin - 1.0 / 86400000), 1e-6);
            EXPECT_EQ(rep->ds_2->FieldByName("ANOMALIES_CODE")->AsString().size(), 2u);
        }
        // the price of a litre comes with every row
        ASSERT_TRUE(rep->DS->Locate("CHECK_NUM", month == 0 ? "V180000" : "V180004"));
        EXPECT_NEAR(rep->DS->FieldByName("price_per_litre")->AsFloat(), 56.80, 1e-9);
    }
}

TEST_F(OdometrMonthTest, FiguresGoIntoEachCardFooterAndExcessesAreColoured) {
    auto* rep = Run({180}, 1);
    IEXLReportDMPtr intf(rep);
    ASSERT_EQ(rep->ds_2->RecordCount(), 2);
    const TXlsxFile book = Save(rep, "odometer2");
    const TXlsxSheet& s = book.Sheet(kSheet);
    EXPECT_TRUE(UnresolvedExpressions(s).empty());
    const std::vector<int> blocks = RowsWith(s, 5, Dict(rep, "resLitres"));
    ASSERT_EQ(blocks.size(), 2u);
    for (size_t i = 0; i < blocks.size(); ++i) {
        const int r = blocks[i];
        ASSERT_TRUE(rep->ds_2->Locate("SERVICE", i == 0 ? "7826180001" : "7826180002"));
        auto number = [&](int Row, int Col) { return s.Cell(Row, Col) ? s.Cell(Row, Col)->Number() : -1e9; };
        EXPECT_NEAR(number(r, 6), rep->ds_2->FieldByName("MONTH_AMOUNT")->AsFloat(), 1e-9);
        EXPECT_NEAR(number(r, 7), rep->ds_2->FieldByName("MONTH_AMOUNT_1")->AsFloat(), 1e-9);
        EXPECT_NEAR(number(r, 8), rep->ds_2->FieldByName("AVG_AMOUNT")->AsFloat(), 1e-9);
        EXPECT_NEAR(number(r + 1, 6), rep->ds_2->FieldByName("MONTH_AVG")->AsFloat(), 1e-9);
        EXPECT_NEAR(number(r + 2, 6), rep->ds_2->FieldByName("VARIANCE_AFC")->AsFloat() / 100, 1e-12);
        // the code stays text: "01" is not the number 1
        ASSERT_NE(s.Cell(r + 3, 6), nullptr);
        EXPECT_EQ(s.Cell(r + 3, 6)->Value, rep->ds_2->FieldByName("ANOMALIES_CODE")->AsString());
        EXPECT_NE(s.Cell(r + 3, 6)->Type, "n");
        EXPECT_FALSE(RowHidden(s, r));
    }
    // card 1 of August: 55 litres at 11 per 100 km over the card's norm of 10; no filling over 60 litres
    const int row = RowsWith(s, 6, "V180007").front();
    EXPECT_EQ(FillOf(book, s, row, 12), kRed);
    EXPECT_NE(FillOf(book, s, row, 9), kYellow);
    EXPECT_EQ(CellText(s, "C" + std::to_string(row)), "");
    EXPECT_EQ(CellText(s, "D" + std::to_string(row)), "");
    EXPECT_EQ(CellText(s, "A" + std::to_string(row)), "");
}

TEST_F(OdometrMonthTest, AFillingOverTheTankIsColouredAndACardWithoutFiguresCollapses) {
    auto* rep = Run({180}, 0);
    IEXLReportDMPtr intf(rep);
    // no figures for card 2: its block collapses to the code "01"
    ASSERT_TRUE(rep->ds_2->Locate("SERVICE", "7826180002"));
    rep->ds_2->Delete();
    const TXlsxFile book = Save(rep, "collapsed");
    const TXlsxSheet& s = book.Sheet(kSheet);
    const int over = RowsWith(s, 6, "V180003").front();  // 65 litres into a 60-litre tank
    EXPECT_EQ(FillOf(book, s, over, 9), kYellow);
    const std::vector<int> blocks = RowsWith(s, 5, Dict(rep, "resLitres"));
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_FALSE(RowHidden(s, blocks[0]));
    const int r = blocks[1];
    for (int k = 0; k < 3; ++k) EXPECT_TRUE(RowHidden(s, r + k)) << k;
    EXPECT_FALSE(RowHidden(s, r + 3));
    EXPECT_EQ(CellText(s, "F" + std::to_string(r + 3)), "01");
    for (const char* col : {"G", "H", "I", "J"}) EXPECT_EQ(CellText(s, col + std::to_string(r - 1)), "") << col;
}
