// The goods-release form: rounding after the kopeck, the goods and services columns, the parts and
// service types, the client's own bank details on every row, the client total, the head's dates
// and the localised formulas of the footer, whose values the workbook carries.

#include "ReportsFixture.h"

#include "ComUnits/uComFunctions.h"
#include "libs/ResourcePack.h"
#include "libs/Ucomresources.h"
#include "reports/uTurnoverForBLUBlank.h"
#include "rtl/DateUtils.h"
#include "rtl/SysUtils.h"

#include <cmath>
#include <map>

namespace {

using TRep = TdmTurnoverForBLUBlank;

}  // namespace

// Tests of the goods-release form, which run on the demo data with the fixture's session also set
// as the default one. Apart from the rounding test they share one path: mark the clients, choose
// whether sums are rounded, prepare, then compare the dataset or the saved sheet with sums
// computed directly from the transactions. The rounding switch has to be set before Prepare,
// because it shapes the figures of the rows.
class TurnoverForBLUBlankTest : public ReportsTest {
protected:
    void SetUp() override {
        // The base set-up has to come first, since Session is handed on right after it.
        ReportsTest::SetUp();
        SetDefaultSession(Session);
    }
};

TEST_F(TurnoverForBLUBlankTest, RoundsAfterTheKopeckAndNamesTheServiceTypes) {
    TRep* rep = Create<TRep>();
    IEXLReportDMPtr intf(rep);
    rep->RoundVatSumPrice = true;
    // Any fraction moves the value away from zero, so -0.5 becomes -1. The products are there for
    // binary noise: 25 * 70.40 can land a hair above 1760, and a bare ceiling would make it 1761.
    for (auto [value, expected] : {std::pair{10.01, 11.0}, std::pair{-0.5, -1.0}, std::pair{7.0, 7.0},
                                   std::pair{25 * 70.40, 1760.0}, std::pair{-25 * 70.40, -1760.0}})
        EXPECT_EQ(rep->RoundIfNeeded(value), expected) << value;
    rep->RoundVatSumPrice = false;
    // With the switch off the value has to come back exactly, kopecks included.
    EXPECT_EQ(rep->RoundIfNeeded(10.01), 10.01);
    EXPECT_EQ(TRep::ServiceTypeName(1), AnsiLowerCase(TranslateAplText(rstr_ByOilProducts)));
    EXPECT_EQ(TRep::ServiceTypeName(5), AnsiLowerCase(TranslateAplText(rstr_ByTravelFeets)));
    // a type outside the list shows no name, never the row's before
    EXPECT_EQ(TRep::ServiceTypeName(0), "");
    EXPECT_EQ(TRep::ServiceTypeName(6), "");
}

TEST_F(TurnoverForBLUBlankTest, RowsFillTheGoodsOrTheServicesColumns) {
    Mark(1, {170});
    TRep* rep = Create<TRep>();
    IEXLReportDMPtr intf(rep);
    rep->RoundVatSumPrice = true;
    Prepare(rep, 1);
    // firm 170: AI-95 (own points), coffee (own), diesel (own), a wash at a foreign point
    TOwned<TOraQuery> q(New<TOraQuery>(Form.get()));
    q->SetSession(Session);
    // The VAT is taken out of a price that already contains it: 120 at a rate of 20 gives 120 * 20
    // / 120 = 20. It is rounded to kopecks for each sale and only then summed.
    q->SQL()->SetText(
        "SELECT t.service_id, sum(t.after_sumprice) AS s, "
        "sum(round(t.after_sumprice * t.vat_rate / (100.0 + t.vat_rate), 2)) AS v FROM KV.trn t "
        "WHERE t.client_id = 170 AND t.who = 1 AND t.id_operation IN (11, 24, 25) AND t.dateof BETWEEN :B AND :E "
        "GROUP BY t.service_id, t.vat_rate ORDER BY t.service_id");
    q->ParamByName("B")->SetAsDateTime(PeriodBegin());
    q->ParamByName("E")->SetAsDateTime(PeriodEnd());
    q->Open();
    int rows = 0;
    double vatTotal = 0;
    for (; !q->Eof(); q->Next(), ++rows) {
        const int service = q->Fields().Fields(0)->AsInteger();
        SCOPED_TRACE(service);
        ASSERT_TRUE(rep->DS->Locate("service_id", Variant(service)));
        // The rounding applies to the sum of the whole group, not to each sale; the expected value
        // goes through the report's own function.
        const double sum = rep->RoundIfNeeded(q->Fields().Fields(1)->AsFloat());
        const double vat = rep->RoundIfNeeded(q->Fields().Fields(2)->AsFloat());
        // Adds the VAT as already rounded, because the client's total must agree with the rows
        // printed above it.
        vatTotal += vat;
        EXPECT_EQ(rep->DS->FieldByName("sumprice")->AsFloat(), sum);
        EXPECT_EQ(rep->DS->FieldByName("vat_sumprice")->AsFloat(), vat);
        const bool goods = service != 8;  // the wash is a service
        EXPECT_EQ(rep->DS->FieldByName("is_physic")->AsInteger(), goods ? 1 : 0);
        // The sum columns hold 0 on the side that does not apply, whereas the VAT and quantity
        // columns checked below stay blank there.
        EXPECT_EQ(rep->DS->FieldByName("clc_sumprice_ph")->AsFloat(), goods ? sum : 0);
        EXPECT_EQ(rep->DS->FieldByName("clc_sumprice_srv")->AsFloat(), goods ? 0 : sum);
        EXPECT_EQ(rep->DS->FieldByName("clc_vat_sumprice_ph")->AsString(), goods ? FloatToStr(vat) : "");
        // True on both sides for goods: the services quantity must be blank for goods and filled
        // for the wash.
        EXPECT_EQ(rep->DS->FieldByName("clc_amount_srv")->AsString().empty(), goods);
        EXPECT_EQ(rep->DS->FieldByName("clc_part_number")->AsString(), service == 8 ? "II." : "I.");
        EXPECT_EQ(rep->DS->FieldByName("CLIENT_SETT_ACC")->AsString(), "40702810700000001700");
    }
    // Together with the Locate calls above, this rules out extra rows that the query does not
    // know.
    EXPECT_EQ(rep->DS->RecordCount(), rows);
    // The total is read from whichever row the last Locate stopped at.
    EXPECT_EQ(rep->DS->FieldByName("agr_vat_sumprice")->AsFloat(), vatTotal);
    // the coffee rows of 300 and 64.90 add up to 364.90, rounded up to 365
    ASSERT_TRUE(rep->DS->Locate("service_id", Variant(12)));
    EXPECT_EQ(rep->DS->FieldByName("sumprice")->AsFloat(), 365.0);
}

TEST_F(TurnoverForBLUBlankTest, TheWorkbookCarriesTheHeadAndTheFooterFormulas) {
    Mark(1, {101, 170});
    TRep* rep = Create<TRep>();
    IEXLReportDMPtr intf(rep);
    rep->RoundVatSumPrice = true;
    rep->OKED = "12345";
    // The leading equals sign would make a spreadsheet take the text for a formula.
    rep->License = "=LIC-7";
    Prepare(rep, 1);
    TXlsxFile book = Save(rep, "blank");
    const TXlsxSheet& sheet = book.Sheet(0);
    EXPECT_EQ(sheet.Name, "TurnoverForBLUBlank");
    EXPECT_TRUE(UnresolvedExpressions(sheet).empty());
    int y, m, d;
    DecodeDate(PeriodEnd(), y, m, d);
    // Room for two digits and the closing zero.
    char month[3];
    std::snprintf(month, sizeof month, "%02d", m);
    // The month is padded to two digits, so May would give 05 before the slash. The day in the
    // next check is not padded.
    EXPECT_EQ(Dict(rep, "ReportDate"), std::string(month) + "/" + std::to_string(y));
    EXPECT_EQ(Dict(rep, "sysdate").rfind("«" + std::to_string(d) + "» ", 0), 0u);
    EXPECT_EQ(Dict(rep, "emitent_inn"), "7701234567");
    EXPECT_EQ(Dict(rep, "job_title"), "Оператор");
    // an operator text that looks like a formula stays text
    EXPECT_FALSE(RowsStartingWith(sheet, 9, "Лицензия =LIC-7").empty());
    // each client's footer: F of "Всего к оплате" is the form's sum, F of the next row its VAT
    const std::vector<int> totals = RowsWith(sheet, 2, "Всего по бланку");
    // One footer for each of the two marked clients.
    ASSERT_EQ(totals.size(), 2u);
    // The sum to pay stands one row below the total line and the VAT two rows below, both in
    // column F.
    for (int row : totals) {
        const TXlsxCell* pay = sheet.Cell(row + 1, 6);
        const TXlsxCell* vat = sheet.Cell(row + 2, 6);
        ASSERT_NE(pay, nullptr);
        ASSERT_NE(vat, nullptr);
        EXPECT_FALSE(pay->Formula.empty());
        // The saved cell must carry the computed result next to its formula, so that a reader that
        // does not recalculate still sees the figure. It equals the total in column H of the
        // footer's first row.
        EXPECT_EQ(pay->Value, CellText(sheet, "H" + std::to_string(row)));
        EXPECT_EQ(vat->Value, CellText(sheet, "J" + std::to_string(row)));
    }
}

TEST_F(TurnoverForBLUBlankTest, QuantitiesPricesDiscountsAndVatAreNumbersInTheirFormats) {
    Mark(1, {101});
    TRep* rep = Create<TRep>();
    IEXLReportDMPtr intf(rep);
    // Without rounding the cells can be compared with the raw sums of the query to the kopeck.
    rep->RoundVatSumPrice = false;
    Prepare(rep, 1);
    TXlsxFile book = Save(rep, "numbers");
    const TXlsxSheet& sheet = book.Sheet(0);
    // firm 101 buys goods and services at own and at foreign points
    TOwned<TOraQuery> q(New<TOraQuery>(Form.get()));
    q->SetSession(Session);
    // Gives one row per service and part, where part 0 is own points and 1 foreign ones. The price
    // is the one before discount: 90 paid plus 10 discount over 2 units is 50. A missing discount
    // or VAT rate counts as zero.
    q->SQL()->SetText(
        "SELECT s.name, CASE WHEN s.service_type_id IN (1, 2, 3) THEN 1 ELSE 0 END AS goods, "
        "CASE WHEN e.is_own = 1 THEN 0 ELSE 1 END AS part, sum(t.amount) AS amount, "
        "round((sum(t.after_sumprice) + sum(coalesce(t.discont, 0))) / sum(t.amount), 2) AS price, "
        "sum(coalesce(t.discont, 0)) AS discount, "
        "sum(round(t.after_sumprice * coalesce(t.vat_rate, 0) / (100.0 + coalesce(t.vat_rate, 0)), 2)) AS vat "
        "FROM KV.trn t JOIN KV.service s ON s.id = t.service_id JOIN KV.pos p ON p.id = t.pos_id "
        "JOIN KV.emitent e ON e.id = p.id_emitent "
        "WHERE t.client_id = 101 AND t.who = 1 AND t.id_operation IN (11, 24, 25) AND t.dateof BETWEEN :B AND :E "
        "GROUP BY s.id, s.name, s.service_type_id, e.is_own ORDER BY s.name, part");
    q->ParamByName("B")->SetAsDateTime(PeriodBegin());
    q->ParamByName("E")->SetAsDateTime(PeriodEnd());
    q->Open();
    // Links a sheet column to the query field that feeds it and to the number format it must have.
    struct TColumn {
        const char* Col;
        int Value;  // the query's column
        std::string Mask;
    };
    // Goods fill four columns, while services fill only quantity and VAT. The same two lists later
    // tell which cells must stay empty.
    const std::vector<TColumn> goods = {{"F", 3, rep->GetAmountMask()}, {"G", 4, rep->GetCurrencyMask()},
                                        {"I", 5, rep->GetCostMask()}, {"J", 6, rep->GetCostMask()}};
    const std::vector<TColumn> services = {{"K", 3, rep->GetAmountMask()}, {"M", 6, rep->GetCostMask()}};
    std::map<std::string, int> seen;
    double partDiscount[2] = {0, 0}, goodsVat[2] = {0, 0}, servicesVat[2] = {0, 0};
    int rows = 0;
    for (; !q->Eof(); q->Next(), ++rows) {
        const std::string name = q->Fields().Fields(0)->AsString();
        const bool isGoods = q->Fields().Fields(1)->AsInteger() == 1;
        const int part = q->Fields().Fields(2)->AsInteger();
        SCOPED_TRACE(name + (part == 0 ? " I." : " II."));
        const std::vector<int> found = RowsWith(sheet, 2, name);
        const size_t k = static_cast<size_t>(seen[name]++);
        ASSERT_LT(k, found.size());
        const std::string r = std::to_string(found[k]);
        for (const TColumn& c : isGoods ? goods : services) {
            const TXlsxCell* cell = sheet.Cell(c.Col + r);
            ASSERT_NE(cell, nullptr) << c.Col;
            EXPECT_EQ(cell->Type, "n") << c.Col;
            EXPECT_NEAR(cell->Number(), q->Fields().Fields(c.Value)->AsFloat(), 1e-6) << c.Col;
            EXPECT_EQ(NumberFormatOf(book, sheet, c.Col + r), c.Mask) << c.Col;
        }
        // the other set of columns stays empty
        for (const TColumn& c : isGoods ? services : goods) {
            const TXlsxCell* cell = sheet.Cell(c.Col + r);
            // An absent cell, a cell without a value and an empty text all count as blank.
            EXPECT_TRUE(cell == nullptr || !cell->HasValue || cell->Value.empty()) << c.Col;
        }
        (isGoods ? goodsVat : servicesVat)[part] += q->Fields().Fields(6)->AsFloat();
        // Only goods have a discount column, so discounts on services are left out of the expected
        // part totals.
        if (isGoods) partDiscount[part] += q->Fields().Fields(5)->AsFloat();
    }
    // With no rows the loop would check nothing and the test would pass for no reason.
    ASSERT_GT(rows, 0);
    // each part's totals: the goods' discount and VAT under the goods, the services' VAT under the services
    const std::vector<int> parts = RowsStartingWith(sheet, 2, "Итого по части");
    ASSERT_EQ(parts.size(), 2u);
    // Index 0 is part I, matching both the order of the total rows in the sheet and the part
    // number from the query.
    for (int p = 0; p < 2; ++p) {
        const std::string r = std::to_string(parts[static_cast<size_t>(p)]);
        EXPECT_NEAR(sheet.Cell("I" + r)->Number(), partDiscount[p], 1e-6) << p;
        EXPECT_NEAR(sheet.Cell("J" + r)->Number(), goodsVat[p], 1e-6) << p;
        EXPECT_NEAR(sheet.Cell("M" + r)->Number(), servicesVat[p], 1e-6) << p;
        EXPECT_EQ(NumberFormatOf(book, sheet, "M" + r), rep->GetCostMask());
    }
}
