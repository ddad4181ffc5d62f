// The turnover by fixed-price contracts: the contract's sums on the first row of each run of its
// rows, the client-group level kept while any client came through a group, the contract kinds and
// the contracts without service, the figures of the demo history against its tables, and the
// columns and totals the options hide.

#include "FixedPriceContractsFixture.h"

#include "libs/Ucomrepresources.h"
#include "reports/uEXLTurnoverByContract.h"
#include "rtl/DateUtils.h"

TEST_F(FixedPriceContractsTest, TurnoverByContractSumsStandOnTheFirstRowOfEachClientsContract) {
    Mark(1, {101, 102});
    auto* rep = New<TEXLTurnoverByContract>(Form.get(), StandInSession, "KV", GroupedClients);
    IEXLReportDMPtr intf(rep);
    // Replaced before Prepare, so the rows come from the test schema, where two clients can share
    // a contract key.
    rep->ospGetTurnoverByContract->SetStoredProcName("KV.R24TEST.TURNOVER_BY_CONTRACT");
    MarkGrouped({{101, 0}, {102, 0}});
    Prepare(rep, 1);
    // both clients carry the same contract key; each client's first row has the sums
    EXPECT_EQ(FieldTexts(rep->DS, "CLN_ID"), (std::vector<std::string>{"101", "101", "102", "102"}));
    for (const char* field : {"CONTRACT_SUM", "CONTRACT_PAYMENT", "PAYD_SUMM", "NOT_PAYMENT"}) {
        SCOPED_TRACE(field);
        // The four values belong to rows 101, 101, 102, 102. The third must repeat the first: a
        // report that watched the contract key alone would see no change between the second and
        // third rows and put 0 there.
        const std::vector<std::string> v = FieldTexts(rep->DS, field);
        EXPECT_NE(v[0], "0");
        EXPECT_EQ(v[1], "0");
        EXPECT_EQ(v[2], v[0]);
        EXPECT_EQ(v[3], "0");
    }
    // a null number reads as 0
    EXPECT_EQ(FieldTexts(rep->DS, "OFP_SUMM_REST"), (std::vector<std::string>{"0", "0", "0", "0"}));
}

TEST_F(FixedPriceContractsTest, TurnoverByContractKindsOfContractsAndContractsWithoutService) {
    struct TCase {
        int Prepayment;
        bool WithoutTrn;
        bool FirstMonth;
        std::vector<std::string> Contracts;
        const TResString* Kind;
    };
    // Firms 101 and 103 have contracts of kind 1, firm 102 of kind 2 and firm 104 of kind 3, so
    // the three kinds together make up the list for 0. The last two cases differ only in
    // WithoutTrn, which brings back the contracts of 101 and 103 that had no service in the month.
    const TCase cases[] = {
        {0, false, false, {"57-101/ФЦ-1", "57-102/ФЦ-1", "57-103/ФЦ-1", "57-104/ФЦ-1"}, &rrstrContractTypeAll},
        {1, false, false, {"57-101/ФЦ-1", "57-103/ФЦ-1"}, &rrstrContractTypeNoPrp},
        {2, false, false, {"57-102/ФЦ-1"}, &rrstrContractTypePrp},
        {3, false, false, {"57-104/ФЦ-1"}, &rrstrContractTypeFullPrp},
        // in the first month only firms 102 and 104 were served on their contracts
        {0, false, true, {"57-102/ФЦ-1", "57-104/ФЦ-1"}, &rrstrContractTypeAll},
        {0, true, true, {"57-101/ФЦ-1", "57-102/ФЦ-1", "57-103/ФЦ-1", "57-104/ФЦ-1"}, &rrstrContractTypeAll},
    };
    // The clients are marked once, and the reports of all the cases read the same selection.
    MarkGrouped({{101, 0}, {102, 0}, {103, 0}, {104, 0}});
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.Prepayment) + (c.WithoutTrn ? " without trn" : "") + (c.FirstMonth ? " month 1" : ""));
        auto* rep = CreateGrouped<TEXLTurnoverByContract>();
        IEXLReportDMPtr intf(rep);
        rep->PrepaymentType = c.Prepayment;
        rep->WithoutTrn = c.WithoutTrn;
        rep->ClientKind = 1;
        rep->SetTitle("Contracts");
        // The end of the first month is its last second: a begin of 1 January 00:00:00 plus one
        // month less one second gives 31 January 23:59:59. Because the period depends on the case,
        // the title, period and Prepare are called one by one here.
        rep->SetPeriod(PeriodBegin(), c.FirstMonth ? IncSecond(IncMonth(PeriodBegin(), 1), -1) : PeriodEnd());
        rep->Prepare();
        EXPECT_EQ(rep->GetWorkQuery()->ParamByName("PPREPAYMENT")->AsInteger(), c.Prepayment);
        EXPECT_EQ(rep->GetWorkQuery()->ParamByName("PWITHOUT_TRN")->AsInteger(), c.WithoutTrn ? 1 : 0);
        std::vector<std::string> contracts;
        // A contract has a row for each of its batches, so repeats that follow one another are
        // reduced to one. Only neighbours are merged: a contract whose rows were split by another
        // would appear twice and fail the comparison.
        for (const std::string& n : FieldTexts(rep->DS, "CONTRACT_NUM"))
            if (contracts.empty() || contracts.back() != n) contracts.push_back(n);
        EXPECT_EQ(contracts, c.Contracts);
        EXPECT_EQ(rep->TypeOfContractsText(), TranslateAplText(rrstrTypeOfContract) + ": " + TranslateAplText(*c.Kind));
    }
}

TEST_F(FixedPriceContractsTest, TurnoverByContractFiguresOfTheDemoHistory) {
    MarkGrouped({{102, 0}, {104, 0}});
    auto* rep = CreateGrouped<TEXLTurnoverByContract>();
    IEXLReportDMPtr intf(rep);
    Prepare(rep, 1);
    TDataSet* ds = rep->DS;
    ASSERT_EQ(ds->RecordCount(), 4);  // two batches each
    double contractSums = 0, bought = 0;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        const std::string guid = ds->FieldByName("CONTRACT_GUID")->AsString();
        SCOPED_TRACE(guid + " " + ds->FieldByName("SERVICE_NAME")->AsString());
        // Contract and price together pick out the batch of the row, as the two batches of a
        // contract share its GUID. SqlNumber here turns the price into text that can stand in the
        // statement.
        const std::string batch = "(SELECT link_guid FROM fp_batch WHERE contract_guid = '" + guid +
                                  "' AND price = " + SqlNumber(ds->FieldByName("OFP_PRICE")->AsFloat()) + ")";
        // The minus gives service a positive sign and lets returns reduce it: 100 with mark -1 and
        // 20 with mark 1 make 80.
        const double served = Scalar("SELECT coalesce(sum(-o.mark * t.amount), 0) FROM trn t JOIN operation_type o ON o.id = "
                                     "t.id_operation JOIN fp_batch b ON b.link_guid = t.fp_batch_guid AND b.client_id = "
                                     "t.client_id WHERE t.fp_batch_guid IN " + batch);
        EXPECT_NEAR(ds->FieldByName("OFP_AMOUNT_SERVED")->AsFloat(), served, 0.005);
        // The rest is what was bought less what was served: a batch of 3000 with 1200 served
        // leaves 1800.
        EXPECT_NEAR(ds->FieldByName("OFP_AMOUNT_REST")->AsFloat(),
                    Scalar("SELECT amount FROM fp_batch WHERE link_guid IN " + batch) - served, 0.005);
        EXPECT_NEAR(ds->FieldByName("OFP_SUMM_SERVED")->AsFloat(), served * ds->FieldByName("OFP_PRICE")->AsFloat(), 0.01);
        // Adding up all the rows is right only because the contract's figures stand on its first
        // row and are 0 on the next. A contract of 100000 with two batches adds 100000 + 0;
        // repeated on both rows it would add 200000.
        contractSums += ds->FieldByName("CONTRACT_SUM")->AsFloat();
        bought += ds->FieldByName("PAYD_SUMM")->AsFloat();
    }
    // each contract's sum counted once
    EXPECT_DOUBLE_EQ(contractSums, Scalar("SELECT sum(sum_value) FROM contract WHERE kind = 1 AND client_id IN (102, 104)"));
    EXPECT_DOUBLE_EQ(bought, Scalar("SELECT sum(b.summa) FROM fp_batch b JOIN contract k ON k.guid = b.contract_guid "
                                    "WHERE k.client_id IN (102, 104)"));
}

TEST_F(FixedPriceContractsTest, TurnoverByContractGroupLevelStaysWhileAnyClientHasAGroup) {
    struct TCase {
        std::vector<std::pair<int, int>> Clients;
        bool GroupRows;
    };
    // A group number of 0 means the client was chosen without a group. The group is tried on the
    // first client and then on the second, so a report that looked at just one of them would fail
    // a case.
    for (const TCase& c : {TCase{{{102, 0}, {104, 0}}, false}, TCase{{{102, 1}, {104, 0}}, true},
                           TCase{{{102, 0}, {104, 1}}, true}}) {
        SCOPED_TRACE(c.GroupRows);
        MarkGrouped(c.Clients);
        auto* rep = CreateGrouped<TEXLTurnoverByContract>();
        IEXLReportDMPtr intf(rep);
        Prepare(rep, 1);
        const TXlsxFile book = Save(rep, c.GroupRows ? "tbc_groups" : "tbc_plain");
        const TXlsxSheet& s = book.Sheet("TurnoverByContract");
        EXPECT_EQ(UnresolvedExpressions(s), std::vector<std::string>{});
        EXPECT_EQ(RowsStartingWith(s, 1, Dict(rep, "resClientGrp")).empty(), !c.GroupRows);
        EXPECT_EQ(RowsStartingWith(s, 1, Dict(rep, "resTotalGroup")).empty(), !c.GroupRows);
        // The captions of 102 and 104 both begin with "[10", so two rows show that the client
        // level remains with or without groups.
        EXPECT_EQ(RowsStartingWith(s, 1, "[10").size(), 2u);
    }
}

TEST_F(FixedPriceContractsTest, TurnoverByContractOptionsHideColumnsAndQuantityTotals) {
    MarkGrouped({{102, 0}});
    for (bool shown : {true, false}) {
        SCOPED_TRACE(shown);
        auto* rep = CreateGrouped<TEXLTurnoverByContract>();
        IEXLReportDMPtr intf(rep);
        rep->ShowContractPay = rep->ShowContractTotal = rep->ShowAmountTotal = shown;
        // Firm 102's contract is of this kind, so the filter keeps its rows and the heading in A5
        // names the kind.
        rep->PrepaymentType = 2;
        Prepare(rep, 1);
        const TXlsxFile book = Save(rep, shown ? "tbc_shown" : "tbc_hidden");
        const TXlsxSheet& s = book.Sheet("TurnoverByContract");
        EXPECT_EQ(CellText(s, "A5"), TranslateAplText(rrstrTypeOfContract) + ": " + TranslateAplText(rrstrContractTypePrp));
        for (int col : {7, 8, 9, 16, 17}) EXPECT_EQ(s.ColumnHidden(col) || s.ColumnWidth(col) == 0, !shown) << col;
        // Column 12 is L, the quantity. It stays visible when the totals are switched off; just
        // its total is left empty.
        EXPECT_FALSE(s.ColumnHidden(12) || s.ColumnWidth(12) == 0);
        const std::vector<int> total = RowsWith(s, 1, Dict(rep, "resTotalClient"));
        ASSERT_EQ(total.size(), 1u);
        const std::string r = std::to_string(total[0]);
        // quantities: 3000 + 1000 bought, cost 159600 + 55000 always
        EXPECT_EQ(CellText(s, "L" + r), shown ? "4000" : "");
        // The cost total is 159600 + 55000 = 214600 in both passes, as the option for quantity
        // totals does not touch costs.
        EXPECT_EQ(CellText(s, "M" + r), "214600");
        EXPECT_EQ(NumberFormatOf(book, s, "M" + r), rep->GetCostMask());
        // G is column 7, one of those hidden in the second pass. Its total is still written, since
        // hiding a column does not remove its values.
        EXPECT_EQ(CellText(s, "G" + r), "250000");
    }
}

// Litres of one fuel and of another make no total: a client or group footer over rows of more than
// one service keeps its costs and leaves its quantities out; over one service it totals them.
TEST_F(FixedPriceContractsTest, TurnoverByContractQuantityTotalsOnlyOverOneService) {
    // firm 102 bought one fuel in two batches; 101 and 104 two fuels each
    const std::string bought102 = "SELECT sum(b.amount) FROM fp_batch b JOIN contract k ON k.guid = b.contract_guid "
                                  "WHERE k.client_id = 102";
    const std::string served102 = "SELECT coalesce(sum(-o.mark * t.amount), 0) FROM trn t JOIN operation_type o ON o.id = "
                                  "t.id_operation JOIN fp_batch b ON b.link_guid = t.fp_batch_guid AND b.client_id = "
                                  "t.client_id JOIN contract k ON k.guid = b.contract_guid WHERE k.client_id = 102";
    // The expected totals below add up all batches of firm 102, which makes sense only while they
    // are of one service. The test stops here if the data no longer fits.
    ASSERT_EQ(Scalar("SELECT count(DISTINCT b.service_id) FROM fp_batch b JOIN contract k ON k.guid = b.contract_guid "
                     "WHERE k.client_id = 102"),
              1);
    struct TCase {
        std::vector<std::pair<int, int>> Clients;
        const char* Footer;             // the label of the footers checked
        std::vector<bool> OneService;   // per footer, in sheet order
    };
    // In the first case each client has a footer and only 102 has one service. In the second both
    // clients share group 1, so its one footer mixes services. In the third, group 1 holds 102
    // alone and gets its totals, while group 2 holds 104 with two fuels.
    const TCase cases[] = {
        {{{101, 0}, {102, 0}, {104, 0}}, "resTotalClient", {false, true, false}},
        {{{102, 1}, {104, 1}}, "resTotalGroup", {false}},
        {{{102, 1}, {104, 2}}, "resTotalGroup", {true, false}},
    };
    for (const TCase& c : cases) {
        // The group of the second client is part of the trace because the last two cases have the
        // same label and the same number of clients.
        SCOPED_TRACE(std::string(c.Footer) + " " + std::to_string(c.Clients.size()) + " " +
                     std::to_string(c.Clients[1].second));
        MarkGrouped(c.Clients);
        auto* rep = CreateGrouped<TEXLTurnoverByContract>();
        IEXLReportDMPtr intf(rep);
        Prepare(rep, 1);
        const TXlsxFile book = Save(rep, "tbc_units");
        const TXlsxSheet& s = book.Sheet("TurnoverByContract");
        const std::vector<int> rows = RowsStartingWith(s, 1, Dict(rep, c.Footer));
        // The flags are matched to the footers by position, so a different number of footers ends
        // the test before the loop.
        ASSERT_EQ(rows.size(), c.OneService.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            const std::string r = std::to_string(rows[i]);
            SCOPED_TRACE(r);
            // The costs in M and S are checked before the branch, because they are expected
            // whether or not the quantities are.
            EXPECT_FALSE(CellText(s, "M" + r).empty());
            EXPECT_FALSE(CellText(s, "S" + r).empty());
            if (!c.OneService[i]) {
                for (const char* col : {"L", "N", "P", "R"}) EXPECT_EQ(CellText(s, col + r), "") << col;
                continue;
            }
            // These figures are firm 102's own, which is enough because the footers flagged true
            // cover that firm alone. A case with a total for another firm would need its own
            // queries.
            const double bought = Scalar(bought102), served = Scalar(served102);
            EXPECT_NEAR(std::stod(CellText(s, "L" + r)), bought, 0.005);
            EXPECT_NEAR(std::stod(CellText(s, "N" + r)), served, 0.005);
            // The quantity left follows from the other two: 4000 bought and 1500 served would
            // leave 2500.
            EXPECT_NEAR(std::stod(CellText(s, "R" + r)), bought - served, 0.005);
            EXPECT_FALSE(CellText(s, "P" + r).empty());
        }
    }
}
