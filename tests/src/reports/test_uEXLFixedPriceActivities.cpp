// The fixed-price remainder indicators: the quantity before or after the write-offs, rows without
// a service left out, the sum of rests on cards asked once per run of a service and client, the
// procedure's switches from the options, the rests of the demo history against its tables, and
// the sheet with and without the service table.

#include "FixedPriceContractsFixture.h"

#include "libs/Ucomrepresources.h"
#include "libs/Ucomresources.h"
#include "reports/uEXLFixedPriceActivities.h"
#include "rtl/SysUtils.h"

namespace {

TEXLFixedPriceActivities* OnStandIns(TEXLFixedPriceActivities* Rep) {
    Rep->ospGetFpActivities->SetStoredProcName("KV.R24TEST.FP_ACTIVITIES");
    Rep->ospGetSumRestOnCards->SetStoredProcName("KV.R24TEST.SUM_REST");
    return Rep;
}

}  // namespace

TEST_F(FixedPriceContractsTest, FixedPriceActivitiesQuantityRowsAndRestsOnCards) {
    for (bool change : {false, true}) {
        SCOPED_TRACE(change);
        Mark(1, {101, 102});
        auto* rep = OnStandIns(CreateOnStandIns<TEXLFixedPriceActivities>());
        IEXLReportDMPtr intf(rep);
        rep->ChangeBeginAccount = change;
        rep->ShowServiceTotals = true;
        // The calls for the sum of rests are counted by the rows they leave under this p_type.
        // They are deleted before each Prepare, otherwise the second pass would count the calls of
        // the first one as well.
        Exec("DELETE FROM x$temp_id WHERE p_type = 'R24_SUM_REST'", StandInSession);
        Prepare(rep, 1);
        // the row without a service name is left out
        EXPECT_EQ(FieldTexts(rep->DS, "ID_SERVICE"), (std::vector<std::string>{"7", "7", "7", "9", "7"}));
        rep->DS->First();
        // Of the fields checked here only AMOUNT follows the switch: 100 with ChangeBeginAccount
        // set and 135 without it. ACCOUNT_OUT is expected to be 30 in both passes.
        EXPECT_DOUBLE_EQ(rep->DS->FieldByName("AMOUNT")->AsFloat(), change ? 100 : 135);
        EXPECT_DOUBLE_EQ(rep->DS->FieldByName("ACCOUNT_OUT")->AsFloat(), 30);
        // firms are owner code 2 of the scheme of rests (7)
        EXPECT_DOUBLE_EQ(rep->DS->FieldByName("SUM_REST_ON_CARD")->AsFloat(), 207.7);
        // once for the three rows of service 7, once for service 9, once more for the next client
        EXPECT_EQ(Scalar("SELECT count(*) FROM x$temp_id WHERE p_type = 'R24_SUM_REST'", StandInSession), 3);
        // The second data set has one line per service, so the five rows above shrink to two
        // lines.
        EXPECT_EQ(FieldTexts(rep->DS_2, "SERVICE_NAME"), (std::vector<std::string>{"Аи-95 Премиум", "Масло моторное"}));
        rep->DS_2->First();
        // Service 7 stands in four of the five rows, over both clients: 4 * 30 = 120 written off
        // and 4 * 15 = 60 left. A total kept per client would give smaller figures.
        EXPECT_DOUBLE_EQ(rep->DS_2->FieldByName("ACCOUNT_OUT")->AsFloat(), 4 * 30);
        EXPECT_DOUBLE_EQ(rep->DS_2->FieldByName("OUT_REST")->AsFloat(), 4 * 15);
    }
    // a private person is owner code 3
    Mark(0, {101});
    auto* rep = OnStandIns(CreateOnStandIns<TEXLFixedPriceActivities>());
    IEXLReportDMPtr intf(rep);
    Prepare(rep, 0);
    rep->DS->First();
    EXPECT_DOUBLE_EQ(rep->DS->FieldByName("SUM_REST_ON_CARD")->AsFloat(), 307.7);
    // ShowServiceTotals is not set for this report, and the service totals then stay without rows.
    EXPECT_EQ(rep->DS_2->RecordCount(), 0);
}

// Follows each option of the report into the parameter of the work query that carries it. Nothing
// is checked about the rows themselves.
TEST_F(FixedPriceContractsTest, FixedPriceActivitiesSwitchesOfTheProcedure) {
    struct TCase {
        bool NeedList, HideIn, HideOut, HideUse;
        // Show is the expected text of P_ACTIVITIES_SHOW, one character per switch in the order
        // HideIn, HideOut, HideUse: HideOut alone gives "010". Kinds is handed over unchanged as
        // P_REMAINDER. The cases with a single switch on would reveal two exchanged positions,
        // which "000" and "111" cannot.
        std::string Kinds, Show;
    };
    Mark(1, {101});
    for (const TCase& c : {TCase{false, false, false, false, "111", "000"}, TCase{true, true, true, true, "111", "111"},
                           TCase{false, true, false, false, "100", "100"}, TCase{false, false, true, false, "010", "010"},
                           TCase{false, false, false, true, "001", "001"}}) {
        SCOPED_TRACE(c.Show + "/" + c.Kinds);
        auto* rep = Create<TEXLFixedPriceActivities>();
        IEXLReportDMPtr intf(rep);
        rep->NeedServiceList = c.NeedList;
        rep->HideWithoutReplenishment = c.HideIn;
        rep->HideWithoutWriteOff = c.HideOut;
        rep->HideWithoutUse = c.HideUse;
        rep->RemainderKinds = c.Kinds;
        Prepare(rep, 1);
        // The parameters are read after Prepare, from the query the report worked with.
        TCustomOraQuery* q = rep->GetWorkQuery();
        EXPECT_EQ(q->ParamByName("P_ACTIVITIES_SHOW")->AsString(), c.Show);
        EXPECT_EQ(q->ParamByName("P_REMAINDER")->AsString(), c.Kinds);
        EXPECT_EQ(q->ParamByName("P_NEED_SRV_LIST")->AsInteger(), c.NeedList ? 1 : 0);
    }
}

// Works out the movement of each report row a second time with SQL over the demo tables and
// compares the two, within 0.005 because the sums are floating point.
TEST_F(FixedPriceContractsTest, FixedPriceActivitiesRestsOfTheDemoHistory) {
    // firm 103's batches C1 and C2 share service and price; the others tell their batches apart by them
    Mark(1, {101, 102, 104});
    auto* rep = Create<TEXLFixedPriceActivities>();
    IEXLReportDMPtr intf(rep);
    rep->ChangeBeginAccount = true;
    Prepare(rep, 1);
    TDataSet* ds = rep->DS;
    // Without rows the loop below would pass without having compared anything.
    ASSERT_GT(ds->RecordCount(), 0);
    // The bounds go into the SQL as quoted text, down to the milliseconds. In this format nn
    // stands for minutes, while mm is the month.
    const std::string begin = "'" + FormatDateTime("yyyy-mm-dd hh:nn:ss", PeriodBegin()) + ".000'";
    const std::string end = "'" + FormatDateTime("yyyy-mm-dd hh:nn:ss", PeriodEnd()) + ".000'";
    int rows = 0;
    for (ds->First(); !ds->Eof(); ds->Next(), ++rows) {
        SCOPED_TRACE(ds->FieldByName("CLIENT_NAME")->AsString() + " " + ds->FieldByName("SERVICE_NAME")->AsString());
        // The batches behind a row are found by client, service and price. This works only while
        // no two batches of a client share both, otherwise one row would be compared with the sum
        // of several batches.
        const std::string batch = "(SELECT link_guid FROM fp_batch WHERE client_id = " + ds->FieldByName("CLIENT_ID")->AsString() +
                                  " AND who = 1 AND service_id = " + ds->FieldByName("ID_SERVICE")->AsString() +
                                  " AND price = " + SqlNumber(ds->FieldByName("PRICE")->AsFloat()) + ")";
        // Usage has two sources: transactions, whose amount is multiplied by the negated mark of
        // the operation (mark -1 and amount 10 count as +10), and the realiz column of the
        // movements. Each sum has its own coalesce, because a null from one of them would make the
        // whole result null.
        const double used = Scalar("SELECT coalesce((SELECT sum(-o.mark * t.amount) FROM trn t JOIN operation_type o ON o.id = t.id_operation "
                                   "WHERE t.fp_batch_guid IN " + batch +
                                   " AND t.client_id = " + ds->FieldByName("CLIENT_ID")->AsString() +
                                   " AND t.dateof BETWEEN " + begin + " AND " + end + "), 0) + coalesce((SELECT sum(m.realiz) "
                                   "FROM fp_move m WHERE m.link_guid IN " + batch + " AND m.date_trn BETWEEN " + begin +
                                   " AND " + end + "), 0)");
        // Only negative movements count as written off, and the sign is turned: -20 and -5 give
        // 25. A batch without such movements gives 0.
        const double out = Scalar("SELECT coalesce(-sum(m.amount), 0) FROM fp_move m WHERE m.amount < 0 AND m.link_guid IN " +
                                  batch + " AND m.date_trn BETWEEN " + begin + " AND " + end);
        EXPECT_NEAR(ds->FieldByName("SERVICING")->AsFloat(), used, 0.005);
        EXPECT_NEAR(ds->FieldByName("ACCOUNT_OUT")->AsFloat(), out, 0.005);
        // the movement adds up
        EXPECT_NEAR(ds->FieldByName("OUT_REST")->AsFloat(),
                    ds->FieldByName("IN_REST")->AsFloat() + ds->FieldByName("ACCOUNT_IN")->AsFloat() -
                        ds->FieldByName("ACCOUNT_OUT")->AsFloat() - ds->FieldByName("SERVICING")->AsFloat(),
                    0.005);
        // The service is matched with the currency of the purse, so the sum covers the purses of
        // the firm's cards that hold this very service on scheme 7. A firm without such purses
        // gives 0.
        const double onCards = Scalar("SELECT coalesce(sum(p.balance), 0) FROM card c JOIN purse p ON p.card_id = c.id "
                                      "WHERE c.owner_id = " + ds->FieldByName("CLIENT_ID")->AsString() +
                                      " AND c.owner_kind = 2 AND p.scheme_id = 7 AND p.currency_id = " +
                                      ds->FieldByName("ID_SERVICE")->AsString());
        EXPECT_NEAR(ds->FieldByName("SUM_REST_ON_CARD")->AsFloat(), onCards, 0.005);
    }
    // every batch of the three firms was formed within the period
    EXPECT_EQ(rows, Scalar("SELECT count(*) FROM fp_batch WHERE who = 1 AND client_id IN (101, 102, 104) AND date_record <= " + end));
    // firm 101's diesel rest on the scheme of rests of card 1001
    EXPECT_TRUE(ds->Locate("CLIENT_ID;ID_SERVICE", Variant::ArrayOf({Variant(101), Variant(5)})));
    // The Locate above has moved the cursor to the row of firm 101 and service 5. The fixed figure
    // checks the rest independently of the SQL used in the loop.
    EXPECT_DOUBLE_EQ(ds->FieldByName("SUM_REST_ON_CARD")->AsFloat(), 145.25);
}

TEST_F(FixedPriceContractsTest, FixedPriceActivitiesSheetWithAndWithoutTheServiceTable) {
    Mark(1, {102, 104});
    for (bool totals : {true, false}) {
        SCOPED_TRACE(totals);
        auto* rep = Create<TEXLFixedPriceActivities>();
        IEXLReportDMPtr intf(rep);
        rep->ShowServiceTotals = totals;
        Prepare(rep, 1, "Fixed-price rests");
        const TXlsxFile book = Save(rep, totals ? "fpa_totals" : "fpa_plain");
        const TXlsxSheet& s = book.Sheet("FixedPriceActivities");
        EXPECT_EQ(UnresolvedExpressions(s), std::vector<std::string>{});
        // The prefix "[10" fits the header lines of both marked firms, [102] and [104].
        const std::vector<int> clients = RowsStartingWith(s, 1, "[10");
        ASSERT_EQ(clients.size(), 2u);
        // Below a client's header comes the line of its first service and then the first detail
        // row, hence the offsets 1 and 2.
        EXPECT_EQ(CellText(s, "A" + std::to_string(clients[0] + 1)), Dict(rep, "resService") + ": Аи-95");
        const std::string detail = std::to_string(clients[0] + 2);
        EXPECT_EQ(NumberFormatOf(book, s, "C" + detail), rep->GetCurrencyMask());
        EXPECT_EQ(NumberFormatOf(book, s, "F" + detail), rep->GetAmountMask());
        EXPECT_EQ(NumberFormatOf(book, s, "M" + detail), rep->GetAmountMask());
        const std::vector<int> footers = RowsWith(s, 1, TranslateAplText(rstrSumOfService) + ":");
        EXPECT_EQ(footers.size(), 3u);  // firm 102 one service, firm 104 two
        const std::vector<int> tables = RowsWith(s, 1, Dict(rep, "resTotalServicesLayout"));
        EXPECT_EQ(tables.size(), totals ? 1u : 0u);
        // The two firms have three different services between them. Their lines begin three rows
        // below the caption, so the offsets 3, 4 and 5 cover the whole table.
        if (totals) {
            // one line per service of both firms, below the table's heading
            EXPECT_EQ(CellText(s, "B" + std::to_string(tables[0] + 3)), "Аи-95");
            EXPECT_EQ(CellText(s, "B" + std::to_string(tables[0] + 4)), "Аи-92");
            EXPECT_EQ(CellText(s, "B" + std::to_string(tables[0] + 5)), "Дизельное топливо");
        }
        // The note is expected exactly once, whether the service table is shown or not.
        EXPECT_EQ(RowsWith(s, 1, TranslateAplText(rrstrNote)).size(), 1u);
    }
}
