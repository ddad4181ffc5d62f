// The operations on client cards: the services totals (shared and split prices, a missing compared
// price, VAT rates), the sums each option chooses, one rest per client, the contract text, the
// four layouts of the services-total table and the two of the address column, and the table with
// no service row.

#include "CardOperationsReportsFixture.h"

#include "libs/ResourcePack.h"
#include "libs/Ucomrepresources.h"
#include "reports/uEXLCardClientsOperations.h"
#include "rtl/SysUtils.h"

#include <map>

namespace {

// Runs the report on client card operations for firms 160, 161 and 162 under different option sets
// and compares its datasets and its saved sheet with fixed figures or with SQL run on the same
// tables. Run builds a new report, sets the options and only then calls Prepare, which gathers the
// operations into DS and the services totals into DS_2; the layout tests go on to Save and read
// the cells. Tests that need a callback or another stored procedure do these steps themselves. Rep
// and Intf are replaced together for each report, so values from an earlier Rep must be read
// before the next Run.
class CardClientsOperationsTest : public CardOperationsReportsTest {
protected:
    TdmEXLCardClientsOperations* Rep = nullptr;
    IEXLReportDMPtr Intf;

    void Run(bool Discount, bool Total = true, bool Nds = true, bool Address = true, bool Contract = false,
             bool Holders = false) {
        Mark(1, {160, 161, 162});
        Rep = Create<TdmEXLCardClientsOperations>();
        Intf = IEXLReportDMPtr(Rep);
        Rep->FShowDiscount = Discount;
        Rep->FIsServicesTotal = Total;
        Rep->FShowNDS = Nds;
        Rep->FShowAddress = Address;
        Rep->FIsClientContract = Contract;
        Rep->FUseHolderHistory = Holders;
        Prepare(Rep, 1);
    }
    // The services-total rows gathered while collecting: "service|price|compared price|rate" -> amount.
    std::map<std::string, std::string> Totals() {
        // The four fields together are the key, so a group wrongly split in two rows under one key
        // would keep only the later amount and show as a wrong figure: 40 and 35,5 would leave
        // 35,5 where 75,5 is expected.
        std::map<std::string, std::string> out;
        for (Rep->DS_2->First(); !Rep->DS_2->Eof(); Rep->DS_2->Next())
            out[Rep->DS_2->FieldByName("ID_SERVICE")->AsString() + "|" + Rep->DS_2->FieldByName("PRICE_STR")->AsString() +
                "|" + Rep->DS_2->FieldByName("PRICE_ON_POS_STR")->AsString() + "|" + Rep->DS_2->FieldByName("NDS")->AsString()] =
                Rep->DS_2->FieldByName("AMOUNT")->AsString();
        return out;
    }
};

}  // namespace

TEST(VatFromGross, TakesTheVatPartOfAGrossSum) {
    // The VAT is contained in the sum, so it is Sum * Rate / (100 + Rate): 110 at 10 gives 110 *
    // 10 / 110 = 10. A rate of 0 gives 0, and a negative sum keeps its sign.
    const struct {
        long double Sum, Rate, Vat;
    } cases[] = {{120, 20, 20}, {110, 10, 10}, {120, 0, 0}, {0, 20, 0}, {-120, 20, -20}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(static_cast<double>(VatFromGross(c.Sum, c.Rate)), static_cast<double>(c.Vat));
}

TEST_F(CardClientsOperationsTest, ServicesTotalsGroupByServicePriceAndComparedPrice) {
    // Firm 160's Аи-95 at 56,8 twice (POS prices 56,8 and 57,5), at 58 with a return, the car wash
    // twice without a POS price, coffee at a VAT rate of 10; firm 162 Аи-92 and Аи-95 once each; the
    // top-up names no service.
    const struct {
        bool Discount;
        // Without the discount option the compared price repeats the price, so the two sales at
        // 56,8 fall into one row of 40 + 35,5 = 75,5. With it the POS price is part of the group:
        // 56,8 and 57,5 stay apart, and the wash without a POS price has an empty third part in
        // its key.
        std::map<std::string, std::string> Rows;
    } cases[] = {
        {false,
         {{"2|52,3|52,3|20", "50"}, {"2|53,5|53,5|20", "25"}, {"3|56,8|56,8|20", "75,5"}, {"3|58|58|20", "50"},
          {"5|61,4|61,4|20", "48,2"}, {"5|62,6|62,6|20", "15,3"}, {"8|450|450|20", "2"}, {"12|150|150|10", "2"}}},
        {true,
         {{"2|52,3|52,3|20", "50"}, {"2|53,5|53,5|20", "25"}, {"3|56,8|56,8|20", "40"}, {"3|56,8|57,5|20", "35,5"},
          {"3|58|58|20", "50"}, {"5|61,4|61,4|20", "48,2"}, {"5|62,6|63|20", "15,3"}, {"8|450||20", "2"},
          {"12|150|150|10", "2"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Discount);
        Run(c.Discount);
        EXPECT_EQ(Totals(), c.Rows);
    }
}

TEST_F(CardClientsOperationsTest, TheSumColumnsFollowTheDiscountOption) {
    for (const bool discount : {false, true}) {
        SCOPED_TRACE(discount);
        Run(discount);
        // The first column is the signed sum, for currency 1 alone without the discount option and
        // for every currency with it. The second is the signed sum of the other currencies without
        // the option, and with it the plain sum of operation 12 alone. The minus before the mark
        // makes outflows positive. Rows are compared by position, so the ORDER BY, with the card's
        // latest holder in it, has to give the order of DS.
        const auto expected = Sql(
            "SELECT CASE WHEN t.currency_id = 1 THEN -o.mark * t.after_sumprice "
            "            WHEN " + std::string(discount ? "1" : "0") + " = 1 THEN -o.mark * t.after_sumprice END, "
            "       CASE WHEN " + std::string(discount ? "1" : "0") + " = 1 "
            "            THEN CASE WHEN t.id_operation = 12 THEN t.after_sumprice END "
            "            ELSE CASE WHEN t.currency_id <> 1 THEN -o.mark * t.after_sumprice END END "
            "FROM trn t JOIN card c ON c.id = t.card_id JOIN operation_type o ON o.id = t.id_operation "
            "WHERE t.client_id IN (160, 161, 162) AND t.who = 1 AND t.id_operation IN (11, 12, 24, 25, 30, 31) "
            "AND t.dateof BETWEEN :B AND :E ORDER BY t.client_id, c.gr_nomer, "
            "(SELECT h.holder FROM card_holder_hist h WHERE h.card_id = c.id ORDER BY h.date_from DESC LIMIT 1), t.dateof, t.id");
        // The loop below indexes the expected rows by the position in DS, so a differing count has
        // to end the test here.
        ASSERT_EQ(Rep->DS->RecordCount(), static_cast<int>(expected.size()));
        size_t i = 0;
        for (Rep->DS->First(); !Rep->DS->Eof(); Rep->DS->Next(), ++i) {
            for (int k = 0; k < 2; ++k) {
                TField* f = Rep->DS->FieldByName(k == 0 ? "AFTER_SUMPRICE_3" : "AFTER_SUMPRICE_4");
                // A NULL of the query arrives as an empty text. A sum that does not belong in a
                // column must be null there, not 0.
                EXPECT_EQ(f->IsNull(), expected[i][k].empty()) << i << " " << k;
                // Cents are compared only when both sides have a value, since an empty text cannot
                // be converted to a number; a mismatch of nulls is already reported above.
                if (!f->IsNull() && !expected[i][k].empty()) {
                    EXPECT_EQ(Cents(f->AsFloat()), Cents(StrToFloat(expected[i][k]))) << i << " " << k;
                }
            }
            // a top-up has no sums and so no point of service
            if (Rep->DS->FieldByName("ID_OPERATION")->AsInteger() == 30) {
                EXPECT_EQ(Rep->DS->FieldByName("ID_POS")->AsString(), "");
                EXPECT_EQ(Rep->DS->FieldByName("POS_ADDRESS")->AsString(), "");
            }
        }
    }
}

TEST_F(CardClientsOperationsTest, OneRestPerClientWithOperationsAndTheContractText) {
    Mark(1, {160, 161, 162});
    Rep = Create<TdmEXLCardClientsOperations>();
    Intf = IEXLReportDMPtr(Rep);
    Rep->FIsClientContract = true;
    int calls = 0;
    // The counter has to be attached before Prepare, which is why this test does not use Run.
    Rep->ospClientBalance->AfterExecute = [&](TObject*, bool) { ++calls; };
    Prepare(Rep, 1);
    // Three firms are marked, yet the balance procedure runs twice: neither once for each marked
    // firm nor once for each operation row.
    EXPECT_EQ(calls, 2);
    const std::string label = TranslateAplText(rrstrContract) + ": ";
    const std::string contract = Sql("SELECT dogovor FROM v_client_dogovor WHERE client_id = 160 AND who = 1")[0][0];
    for (Rep->DS->First(); !Rep->DS->Eof(); Rep->DS->Next()) {
        const std::string client = Rep->DS->FieldByName("ID")->AsString();
        // The rest is the opening one: movements strictly before the period's first moment, signed
        // by their mark. A firm with no earlier movement gets 0 through coalesce.
        const double rest = SqlNumber("SELECT coalesce(sum(mark * amount), 0) FROM account_op WHERE client_id = " + client +
                                      " AND who = 1 AND service_id = 1 AND date_of < :B");
        EXPECT_EQ(Cents(Rep->DS->FieldByName("REST")->AsFloat()), Cents(rest)) << client;
        // firm 162 has no contract: the label alone
        EXPECT_EQ(Rep->DS->FieldByName("CONTRACT")->AsString(), client == "160" ? label + contract : label);
    }
}

TEST_F(CardClientsOperationsTest, TheTableTakesItsLayoutFromTheVatAndDiscountOptions) {
    const struct {
        bool Nds, Discount;
        // The table starts at D28 and is five columns wide at its narrowest, D to H. The VAT adds
        // one column, the discount three: H becomes I, K, or L with both.
        const char* Range;
        const char* LastColumn;
    } cases[] = {{true, true, "D28:L28", "L"}, {true, false, "D28:I28", "I"}, {false, true, "D28:K28", "K"},
                 {false, false, "D28:H28", "H"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Range);
        Run(c.Discount, true, c.Nds);
        const TXlsxFile book = Save(Rep, "table");
        EXPECT_EQ(Rep->FServicesTotalRange, c.Range);
        // The discount option also selects the other template sheet, so the name has to follow it.
        const TXlsxSheet& s = book.Sheet(c.Discount ? "CardClientsOperations2" : "CardClientsOperations");
        EXPECT_EQ(UnresolvedExpressions(s), std::vector<std::string>{});
        const std::string total = TranslateAplText(rrstrTotalForPeriod) + ":";
        const std::vector<int> period = RowsWith(s, 4, total);
        ASSERT_EQ(period.size(), 1u);
        const int r = period[0];
        // the period total sums every service row; the last column is the VAT with it, else the last sum
        const std::string where = "FROM trn t JOIN operation_type o ON o.id = t.id_operation WHERE t.client_id IN (160, 162) "
                                  "AND t.who = 1 AND t.id_operation IN (11, 12, 24, 25) AND t.dateof BETWEEN :B AND :E";
        // The VAT is taken out of each gross sum at its own rate before summing, because the rates
        // differ between services. Returns lower the total through the sign of their mark.
        const double vat = SqlNumber("SELECT sum(-o.mark * t.after_sumprice * t.vat_rate / (t.vat_rate + 100.0)) " + where);
        // The letter becomes a column number, so H gives 8 and the check below covers columns 9 to
        // 12; for L, the widest layout, that check has no column to visit.
        const int last = TEXLBaseReportDM::ColumnToNumber(c.LastColumn);
        if (c.Nds) {
            EXPECT_EQ(Cents(s.Cell(r, last)->Number()), Cents(vat));
        }
        // nothing of the table beyond its last column
        for (int col = last + 1; col <= 12; ++col) EXPECT_TRUE(s.Cell(r, col) == nullptr || !s.Cell(r, col)->HasValue) << col;
        // The compared price takes a column of its own before the amount, so the amount total
        // stands in G with the discount option and in F without it.
        EXPECT_EQ(Cents(s.Cell(r, 7 - (c.Discount ? 0 : 1))->Number()), Cents(SqlNumber("SELECT sum(-o.mark * t.amount) " + where)));
    }
}

TEST_F(CardClientsOperationsTest, WithoutTheAddressTheMarkerAndAmountMoveLeft) {
    for (const bool discount : {false, true}) {
        for (const bool address : {false, true}) {
            SCOPED_TRACE(std::string(discount ? "discount" : "") + (address ? " address" : ""));
            Run(discount, false, false, address);
            const TXlsxFile book = Save(Rep, "address");
            const TXlsxSheet& s = book.Sheet(discount ? "CardClientsOperations2" : "CardClientsOperations");
            EXPECT_EQ(CellText(s, "H7"), TranslateAplText(address ? rrstrPOSName : rrstrPOSNum));
            // no marker left in Y or Z
            for (const auto& [pos, cell] : s.Cells) EXPECT_LT(pos.second, 25) << pos.first << "/" << pos.second;
            // the amount of every operation row, in the column the layout gives it, with its places
            const std::string amount = Rep->AmountColumn();
            // The amount column moves with the options, so it is asked of the report and not fixed
            // here.
            const int col = TEXLBaseReportDM::ColumnToNumber(amount);
            int rows = 0;
            for (const auto& [pos, cell] : s.Cells) {
                // Looking only at cells of column D visits each row once; rows above 16 or with an
                // empty C are not operation rows.
                if (pos.second != 4 || pos.first < 16 || CellText(s, "C" + IntToStr(pos.first)).empty()) continue;
                // Column C holds the marker here: 1 calls for the cost places, any other value for
                // the amount places.
                const bool base = CellText(s, "C" + IntToStr(pos.first)) == "1";
                const std::string a1 = amount + IntToStr(pos.first);
                EXPECT_EQ(NumberFormatOf(book, s, a1), base ? Rep->GetCostMask() : Rep->GetAmountMask()) << a1;
                EXPECT_NE(s.Cell(pos.first, col), nullptr) << a1;
                ++rows;
            }
            // Without this the format checks would pass on a sheet where the filter matched no
            // row.
            EXPECT_GT(rows, 0);
            // without the address column the services table is not asked for: its rows are gone
            EXPECT_TRUE(RowsWith(s, 4, TranslateAplText(rrstrTotalForPeriod) + ":").empty());
        }
    }
}

TEST_F(CardClientsOperationsTest, ATableWithoutServiceRowsStillClosesWithItsPeriodTotal) {
    Mark(1, {101});
    Rep = CreateOnStandIns<TdmEXLCardClientsOperations>();
    Intf = IEXLReportDMPtr(Rep);
    Rep->ospGET_CARD_CLIENT_OPERATIONS->SetStoredProcName("KV.OPSTEST.OPERATIONS_WITHOUT_SERVICE");
    Rep->FIsServicesTotal = true;
    Rep->FShowNDS = true;
    Prepare(Rep, 1);
    EXPECT_EQ(Rep->DS->RecordCount(), 1);
    // The single operation names no service, so it reaches DS but adds no row to the totals.
    EXPECT_EQ(Rep->DS_2->RecordCount(), 0);
    const TXlsxFile book = Save(Rep, "empty");
    const TXlsxSheet& s = book.Sheet("CardClientsOperations");
    const std::vector<int> period = RowsWith(s, 4, TranslateAplText(rrstrTotalForPeriod) + ":");
    ASSERT_EQ(period.size(), 1u);
    // F is the amount column of the layout without discount; the period total must be a written 0,
    // not a blank cell.
    EXPECT_EQ(CellText(s, "F" + IntToStr(period[0])), "0");
    EXPECT_TRUE(RowsWith(s, 4, TranslateAplText(rrstrTotal) + ":").empty());
}

TEST_F(CardClientsOperationsTest, TheHolderGroupAndTheLegendFollowTheOptions) {
    const std::string holder = TranslateAplText(rrstrHolder);
    for (const bool holders : {false, true}) {
        SCOPED_TRACE(holders);
        Run(false, false, false, true, false, holders);
        EXPECT_EQ(Rep->ospGET_CARD_CLIENT_OPERATIONS->ParamByName("P_USE_HOLDER_HISTORY")->AsInteger(), holders ? 1 : 0);
        const TXlsxFile book = Save(Rep, "holders");
        // With the option the holder is a group header in column A; without it there is no such
        // group.
        const TXlsxSheet& s = book.Sheet("CardClientsOperations");
        // card 0078261601 changed hands within the period: two holder groups under it
        EXPECT_EQ(RowsStartingWith(s, 1, holder).size(), holders ? 4u : 0u);
        // The holder text in column E is the counterpart of the groups: it is there exactly when
        // they are not, so the holder is not shown twice.
        EXPECT_EQ(RowsStartingWith(s, 5, holder).empty(), holders);
        // the last legend line names the main currency
        const std::string info = Dict(Rep, "SummaryDataInfo3");
        EXPECT_EQ(info, TranslateAplText(rrstr_smb_SignsOfValues4) + " " +
                            Sql("SELECT measurement FROM service WHERE id = 1")[0][0]);
    }
}
