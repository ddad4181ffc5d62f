// The fixed-price purse card turnover: the rows and purse figures against the demo tables, the sign
// of the outflow, the client footer's sixteen currency slots and the card footer's record.

#include "ReportsFixture.h"

#include "reports/uEXLCardEPFP.h"

#include "FormReposit/uEXLOperation.h"

namespace {

// Checks the turnover of fixed-price purses by preparing the report for marked clients and
// recomputing its figures with SQL over the demo tables. Operations are in DS, the figures of a
// card's purse in DS_OneCardItog, and those of a client and currency in DS_AllCardItog. Make
// creates a report and Q runs a query for the same period, binding PB and PE only where the text
// names them. The footer slots are tested without Prepare: the datasets are filled by hand and
// ClientFooterValues is called directly.
double Sql(TOraSession* Session, const std::string& Text, TDateTime Begin, TDateTime End) {
    TOwned<TOraQuery> q(New<TOraQuery>(nullptr));
    q->SetSession(Session);
    q->SQL()->SetText(Text);
    if (TParam* p = q->FindParam("PB")) p->SetAsDateTime(Begin);
    if (TParam* p = q->FindParam("PE")) p->SetAsDateTime(End);
    q->Open();
    return q->Eof() ? 0 : q->Fields().Fields(0)->AsFloat();
}

class FixedPriceTurnoverTest : public ReportsTest {
protected:
    TEXLCardEPFP* Rep = nullptr;
    // Held through a pointer so that a test can let go of one report before it makes the next.
    std::unique_ptr<IEXLReportDMPtr> Intf;

    TEXLCardEPFP* Make() {
        Rep = Create<TEXLCardEPFP>();
        Intf = std::make_unique<IEXLReportDMPtr>(Rep);
        return Rep;
    }
    double Q(const std::string& Text) { return Sql(Session, Text, PeriodBegin(), PeriodEnd()); }
};

// Appends n currencies of client 9 with P1 = k + 1 to the client totals.
void FillCurrencies(TEXLCardEPFP* Rep, int N) {
    // Closing and creating the dataset anew drops the currencies of the previous case, which would
    // otherwise add to the count.
    Rep->DS_AllCardItog->Close();
    Rep->DS_AllCardItog->CreateDataSet();
    for (int k = 0; k < N; ++k)
        Rep->DS_AllCardItog->AppendRecord({9, k + 1, "V" + std::to_string(k + 1), k + 1.0, 0.0, 0.0, 0.0, 0.0});
}

}  // namespace

TEST_F(FixedPriceTurnoverTest, RowsAndPurseFiguresOfTheFixedPricePurses) {
    Mark(1, {101, 104});
    Make();
    Prepare(Rep, 1);
    const double rows = Q("SELECT count(*) FROM KV.trn WHERE client_id IN (101, 104) AND who = 1 AND scheme_id = 4 "
                          "AND dateof BETWEEN :PB AND :PE");
    EXPECT_EQ(Rep->DS->RecordCount(), static_cast<int>(rows));
    for (Rep->DS->First(); !Rep->DS->Eof(); Rep->DS->Next()) {
        const int op = Rep->DS->FieldByName("ID_OPERATION")->AsInteger();
        // Operations 11, 24 and 25 form group 1; every other operation must be in group 0.
        EXPECT_EQ(Rep->DS->FieldByName("GroupOperation")->AsInteger(), op == 11 || op == 24 || op == 25 ? 1 : 0) << op;
    }
    // card 1008's diesel purse: what went off it and the balance at the end
    ASSERT_TRUE(Rep->DS_OneCardItog->Locate("ID_CLIENT;Graf_Num;ID_Scheme;ID_Currency",
                                            VarArrayOf({104, "7826040008", 1, 5})));
    // The text starts at FROM and ends inside the WHERE, so each query can put its own sum before
    // it and its own conditions after it.
    const std::string purse = "FROM KV.trn t JOIN KV.operation_type ot ON ot.id = t.id_operation "
                              "WHERE t.card_id = 1008 AND t.currency_id = 5 AND t.scheme_id = 4";
    EXPECT_NEAR(Rep->DS_OneCardItog->FieldByName("P2")->AsFloat(),
                Q("SELECT sum(t.amount) " + purse + " AND ot.mark = -1 AND t.dateof BETWEEN :PB AND :PE"), 1e-6);
    // The purse table holds today's balance, so the later movements are taken back. A purse with
    // 70 now, after a later inflow of 30 and outflow of 10, had 70 - (30 - 10) = 50 at the
    // period's end. With no later movement coalesce takes off 0.
    EXPECT_NEAR(Rep->DS_OneCardItog->FieldByName("P3")->AsFloat(),
                Q("SELECT (SELECT balance FROM KV.purse WHERE card_id = 1008 AND currency_id = 5 AND scheme_id = 4) - "
                  "coalesce((SELECT sum(ot.mark * t.amount) " + purse + " AND t.dateof > :PE), 0)"),
                1e-6);
    // the same purse also shows transactions outside the batches: a second record of the card
    ASSERT_TRUE(Rep->DS_OneCardItog->Locate("ID_CLIENT;Graf_Num;ID_Scheme;ID_Currency",
                                            VarArrayOf({104, "7826040008", 0, 5})));
    // the client totals against the demo tables: each card's purse once, however many schemes it shows
    ASSERT_GT(Rep->DS_AllCardItog->RecordCount(), 0);
    for (Rep->DS_AllCardItog->First(); !Rep->DS_AllCardItog->Eof(); Rep->DS_AllCardItog->Next()) {
        const std::string client = Rep->DS_AllCardItog->FieldByName("ID_CLIENT")->AsString();
        const std::string currency = Rep->DS_AllCardItog->FieldByName("ID_Currency")->AsString();
        SCOPED_TRACE(client + "/" + currency);
        // Purses of currency 1 are counted by their sum, all others by their amount, so totals are
        // only comparable within one currency.
        const std::string v = "CASE WHEN t.currency_id = 1 THEN coalesce(t.after_sumprice, 0) ELSE t.amount END";
        const std::string moves = "FROM KV.trn t JOIN KV.operation_type ot ON ot.id = t.id_operation "
                                  "WHERE t.client_id = " + client + " AND t.who = 1 AND t.scheme_id = 4 "
                                  "AND t.currency_id = " + currency + " AND t.dateof BETWEEN :PB AND :PE";
        // the purse at the period's end: today's balance with the later movements undone
        const std::string cards = "SELECT DISTINCT t.card_id " + moves;
        // The later movements are undone for each purse before the purses are added up. Only cards
        // with movements within the period count, and the IN list takes each of them once, however
        // many transactions it had.
        const std::string balance =
            "SELECT coalesce(sum(p.balance - coalesce((SELECT sum(ot.mark * " + v + ") FROM KV.trn t "
            "JOIN KV.operation_type ot ON ot.id = t.id_operation WHERE t.card_id = p.card_id "
            "AND t.currency_id = p.currency_id AND t.scheme_id = 4 AND t.dateof > :PE), 0)), 0) "
            "FROM KV.purse p WHERE p.scheme_id = 4 AND p.currency_id = " + currency + " AND p.card_id IN (" + cards + ")";
        EXPECT_NEAR(Rep->DS_AllCardItog->FieldByName("P1")->AsFloat(),
                    Q("SELECT coalesce(sum(" + v + "), 0) " + moves + " AND ot.mark = 1"), 1e-6);
        EXPECT_NEAR(Rep->DS_AllCardItog->FieldByName("P2")->AsFloat(),
                    Q("SELECT coalesce(sum(" + v + "), 0) " + moves + " AND ot.mark = -1"), 1e-6);
        EXPECT_NEAR(Rep->DS_AllCardItog->FieldByName("P3")->AsFloat(), Q(balance), 1e-6);
        EXPECT_NEAR(Rep->DS_AllCardItog->FieldByName("P5")->AsFloat(),
                    Rep->DS_AllCardItog->FieldByName("P3")->AsFloat() + Rep->DS_AllCardItog->FieldByName("P4")->AsFloat(),
                    1e-6);
    }
}

TEST_F(FixedPriceTurnoverTest, MarkZeroStoresTheOutflowNegated) {
    Mark(1, {104});
    // Indexed by the MARK value itself: out[1] is the plain outflow, out[0] the negated one.
    double out[2] = {0, 0};
    for (int mark : {1, 0}) {
        Make();
        Rep->PARAM_PACK->SetVariable("MARK", mark);
        Prepare(Rep, 1);
        ASSERT_TRUE(Rep->DS_AllCardItog->Locate("ID_CLIENT", 104));
        out[mark] = Rep->DS_AllCardItog->FieldByName("P2")->AsFloat();
        Intf.reset();
    }
    // Checked first because with an outflow of 0 the comparison of opposite signs would hold
    // without proving anything.
    EXPECT_GT(out[1], 0);
    EXPECT_DOUBLE_EQ(out[0], -out[1]);
}

TEST_F(FixedPriceTurnoverTest, ClientFooterSlotsHoldSixteenCurrenciesAndHideTheRest) {
    Make();
    struct TCase {
        int Currencies;
        // A slot takes three template rows from row 22 on, so currency n starts at 22 + 3 * (n -
        // 1). Three currencies fill rows 22 to 30 and hiding starts at 31; with seventeen the last
        // slot, at 67, is in use and no row is hidden.
        int FirstHiddenRow;  // 0: none
    };
    for (const TCase c : {TCase{3, 31}, TCase{17, 0}}) {
        SCOPED_TRACE(c.Currencies);
        FillCurrencies(Rep, c.Currencies);
        Rep->DS->Close();
        Rep->DS->CreateDataSet();
        // The one row makes client 9 the current client, the same id that FillCurrencies gives its
        // totals.
        Rep->DS->AppendRecord({1, 9});
        // Both cases use one report, and row marks left by the first would make rows of the second
        // look hidden.
        Rep->FRowFlags.clear();
        // Plays the part of the sheet writer for one cell. V is a copy that the call may change,
        // and the result is returned. The sheet row is the template row plus 2000, so a mix-up of
        // the two shows.
        auto serve = [&](const char* Col, int TRow, Variant V) {
            Rep->ClientFooterValues(nullptr, TRow, 2000 + TRow, ConvertStrColumn(Col), V);
            return V;
        };
        // Rows are marked as hidden while their cells are served, so all of them have to be served
        // before RowMarked is asked.
        for (int row = 22; row <= 68; ++row) serve("A", row, Variant(""));
        for (int row = 22; row <= 68; ++row) {
            const bool hidden = Rep->RowMarked(2000 + row);
            EXPECT_EQ(hidden, c.FirstHiddenRow != 0 && row >= c.FirstHiddenRow) << row;
        }
        if (c.Currencies == 17) {
            // slot 15 lists the sixteenth and seventeenth currency and sums their figures
            EXPECT_EQ(VarToStr(serve("F", 67, Variant(""))), "V16 | V17 | ");
            // The shared slot adds up P1 of both currencies, 16 + 17 = 33, in the row below their
            // names.
            EXPECT_DOUBLE_EQ(serve("G", 68, Variant("")).AsDouble(), 16 + 17);
            EXPECT_EQ(VarToStr(serve("F", 64, Variant(""))), "V15");
        } else {
            EXPECT_EQ(VarToStr(serve("F", 28, Variant(""))), "V3");
            EXPECT_DOUBLE_EQ(serve("G", 29, Variant("")).AsDouble(), 3);
            // Row 32 belongs to the unused fourth slot: the template text must be blanked as well
            // as the row hidden.
            EXPECT_EQ(VarToStr(serve("G", 32, Variant("tpl"))), "");
        }
    }
}

TEST_F(FixedPriceTurnoverTest, SheetShowsTheCardFooterOfTheBatchRecordOrTheTemplate) {
    Mark(1, {101, 104});
    Make();
    Prepare(Rep, 1);
    const TXlsxFile book = Save(Rep, "epfp");
    const TXlsxSheet& s = book.Sheet("EPFP");
    EXPECT_TRUE(UnresolvedExpressions(s).empty());
    const std::vector<int> footers = RowsStartingWith(s, 1, "Итого по кошельку");
    ASSERT_GE(footers.size(), 2u);
    // card 1008's batch purse shows its balance; card 1001 (no batch record) keeps the template
    bool batch = false, plain = false;
    for (int f : footers) {
        const std::string title = CellText(s, "A" + std::to_string(f));
        // The closing balance is in column K, one row below the footer's title.
        const std::string k = CellText(s, "K" + std::to_string(f + 1));
        // the row above the footer is the purse's last transaction: its cost stands in J alone
        EXPECT_FALSE(CellText(s, "J" + std::to_string(f - 1)).empty()) << f;
        EXPECT_TRUE(CellText(s, "K" + std::to_string(f - 1)).empty()) << f;
        // Only the card's first footer is compared, because its purse has a second record, with
        // scheme 0, whose figures differ from the batch record's.
        if (title.find("7826040008") != std::string::npos && !batch) {
            ASSERT_TRUE(Rep->DS_OneCardItog->Locate("ID_CLIENT;Graf_Num;ID_Scheme;ID_Currency",
                                                    VarArrayOf({104, "7826040008", 1, 5})));
            // An empty cell cannot be converted and would end the test with an exception, so this
            // also demands that the balance was written.
            EXPECT_NEAR(std::stod(k), Rep->DS_OneCardItog->FieldByName("P3")->AsFloat(), 1e-6);
            batch = true;
        }
        if (title.find("7826010001") != std::string::npos) {
            EXPECT_TRUE(k.empty());
            plain = true;
        }
    }
    // The checks in the loop depend on the titles found, so the flags prove that both kinds of
    // footer were met.
    EXPECT_TRUE(batch);
    EXPECT_TRUE(plain);
}
