// The turnover by acquirers: the rows of all clients summed per acquirer text and service, the
// first filial kept, the demo figures against the transactions, the service totals block and the
// grand totals as numbers, and the report without any acquirer.

#include "FixedPriceContractsFixture.h"

#include "reports/uEXLTurnoverByAcquirers.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

TEST_F(FixedPriceContractsTest, TurnoverByAcquirersOneRowPerAcquirerTextAndService) {
    Mark(1, {101});
    auto* rep = CreateOnStandIns<TEXLTurnoverByAcquirers>();
    IEXLReportDMPtr intf(rep);
    // The procedure is swapped before Prepare runs it, so the figures checked below come from the
    // test schema and not from the demo history.
    rep->ospTurnoverByAcquirer->SetStoredProcName("KV.R24TEST.TURNOVER_BY_ACQUIRER");
    Prepare(rep, 1);
    ASSERT_EQ(rep->DS->RecordCount(), 1);
    rep->DS->First();
    // The filial is not part of what separates the rows, so the merged row can show a single ID,
    // here 0, beside sums that cover all its source rows.
    EXPECT_EQ(rep->DS->FieldByName("ID_FILIALA")->AsInteger(), 0);
    EXPECT_EQ(rep->DS->FieldByName("EMITENT_NAME")->AsString(), "Филиал 0");
    EXPECT_DOUBLE_EQ(rep->DS->FieldByName("AMOUNT")->AsFloat(), 30);
    EXPECT_DOUBLE_EQ(rep->DS->FieldByName("SUMPRICE_BEFORE")->AsFloat(), 300);
    EXPECT_DOUBLE_EQ(rep->DS->FieldByName("SUMPRICE")->AsFloat(), 270);
}

TEST_F(FixedPriceContractsTest, TurnoverByAcquirersSumsOfAllClientsMatchTheTransactions) {
    // Each pair is an acquirer and its filial. Acquirer 57 appears with two filials, which have to
    // come out as separate rows here.
    FillAcquirers(Session, {{57, 0}, {57, 1}, {58, 0}});
    Mark(1, {101, 102, 104});
    auto* rep = Create<TEXLTurnoverByAcquirers>();
    IEXLReportDMPtr intf(rep);
    Prepare(rep, 1);
    TDataSet* ds = rep->DS;
    ASSERT_GT(ds->RecordCount(), 0);
    // An empty string sorts before any key, so the first row passes the comparison.
    std::string previous;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        // The service ID is padded to three digits so that comparing text agrees with comparing
        // numbers: 5 and 12 become "005" and "012", whereas "12" would sort before "5". The strict
        // comparison also rules out two rows with the same key.
        const std::string key = ds->FieldByName("EMITENT")->AsString() + "|" + Format("%.3d", {ds->FieldByName("SERVICE_ID")->AsInteger()});
        EXPECT_LT(previous, key) << "rows in acquirer and service order";
        previous = key;
        // Rebuilds the sums of the current row from the transactions. The acquirer and filial come
        // from the point of sale, and the client is no part of the key, so the three clients are
        // added together.
        const std::string where = " FROM trn t JOIN pos p ON p.id = t.pos_id WHERE t.who = 1 AND t.client_id IN (101, 102, 104)"
                                  " AND p.id_emitent = " + ds->FieldByName("ID_EMITENT")->AsString() +
                                  " AND p.id_filiala = " + ds->FieldByName("ID_FILIALA")->AsString() +
                                  " AND t.service_id = " + ds->FieldByName("SERVICE_ID")->AsString();
        SCOPED_TRACE(key);
        EXPECT_NEAR(ds->FieldByName("AMOUNT")->AsFloat(), Scalar("SELECT sum(t.amount)" + where), 0.005);
        EXPECT_NEAR(ds->FieldByName("SUMPRICE_BEFORE")->AsFloat(), Scalar("SELECT sum(t.before_sumprice)" + where), 0.005);
        EXPECT_NEAR(ds->FieldByName("SUMPRICE")->AsFloat(), Scalar("SELECT sum(t.after_sumprice)" + where), 0.005);
    }
    // The loop checks the rows that are there; this count catches a combination the report has
    // left out.
    EXPECT_EQ(ds->RecordCount(), Scalar("SELECT count(*) FROM (SELECT DISTINCT p.id_emitent, p.id_filiala, t.service_id "
                                        "FROM trn t JOIN pos p ON p.id = t.pos_id WHERE t.who = 1 AND t.client_id IN (101, 102, 104))"));
}

TEST_F(FixedPriceContractsTest, TurnoverByAcquirersServiceTotalsAndGrandTotals) {
    FillAcquirers(Session, {{57, 1}, {58, 0}});
    Mark(1, {101, 102});
    // The condition has to select the same points of sale as the list given to FillAcquirers: 58/0
    // passes by its acquirer, 57/1 by its filial, and 57/0 by neither. Change both together.
    const double total = Scalar("SELECT round(sum(t.after_sumprice), 2) FROM trn t JOIN pos p ON p.id = t.pos_id "
                                "WHERE t.who = 1 AND t.client_id IN (101, 102) AND (p.id_emitent = 58 OR p.id_filiala = 1)");
    const double services = Scalar("SELECT count(DISTINCT t.service_id) FROM trn t JOIN pos p ON p.id = t.pos_id "
                                   "WHERE t.who = 1 AND t.client_id IN (101, 102) AND (p.id_emitent = 58 OR p.id_filiala = 1)");
    // The grand total must be the same with and without the service block, so both passes compare
    // with the one figure read above.
    for (bool totals : {true, false}) {
        SCOPED_TRACE(totals);
        auto* rep = Create<TEXLTurnoverByAcquirers>();
        IEXLReportDMPtr intf(rep);
        rep->ShowServiceTotals = totals;
        Prepare(rep, 1, "Acquirers");
        const TXlsxFile book = Save(rep, totals ? "acq_totals" : "acq_plain");
        const TXlsxSheet& s = book.Sheet("TurnoverByAcquirer");
        EXPECT_EQ(UnresolvedExpressions(s), std::vector<std::string>{});
        EXPECT_EQ(rep->cdsServiceTotal->RecordCount(), totals ? services : 0);
        const std::vector<int> grand = RowsWith(s, 1, Dict(rep, "resTotalReport"));
        // Stops the test, since the row number is used for the cell addresses and as the lower
        // border of the service block.
        ASSERT_EQ(grand.size(), 1u);
        const TXlsxCell* cell = s.Cell("F" + std::to_string(grand[0]));
        ASSERT_NE(cell, nullptr);
        // a number in the cost format, not a text
        EXPECT_EQ(cell->Type, "n");
        EXPECT_NEAR(cell->Number(), total, 0.005);
        EXPECT_EQ(NumberFormatOf(book, s, "F" + std::to_string(grand[0])), rep->GetCostMask());
        const std::vector<int> block = RowsWith(s, 1, Dict(rep, "resTotalServicesLayout"));
        EXPECT_EQ(block.size(), totals ? 1u : 0u);
        if (totals) {
            // one line per service, in service order
            std::vector<std::string> names;
            // The service lines start two rows below the block's title, and the row just above the
            // grand total is not one of them. With the title in row 20 and the grand total in row
            // 26, rows 22, 23 and 24 are read.
            for (int r = block[0] + 2; r < grand[0] - 1; ++r) names.push_back(CellText(s, "C" + std::to_string(r)));
            EXPECT_EQ(static_cast<double>(names.size()), services);
            EXPECT_EQ(FieldTexts(rep->cdsServiceTotal, "SERVICE_NAME"), names);
        }
        // the marker column is emptied
        for (const auto& [pos, c] : s.Cells) EXPECT_FALSE(pos.second == 8 && c.HasValue) << pos.first;
    }
}

// The same clients have turnover in the tests above, so the empty report results from the missing
// acquirers and not from a lack of transactions.
TEST_F(FixedPriceContractsTest, TurnoverByAcquirersWithoutAcquirersIsEmpty) {
    FillAcquirers(Session, {});
    Mark(1, {101, 102});
    auto* rep = Create<TEXLTurnoverByAcquirers>();
    IEXLReportDMPtr intf(rep);
    Prepare(rep, 1);
    EXPECT_TRUE(rep->IsEmpty());
}
