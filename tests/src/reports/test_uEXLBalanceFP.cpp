// The fixed-price balances report: batches merged into one line, link lines for remainders moved
// to a new batch, the clean-up of used-up batches with the batches moved into them, the client's
// balance and the sheet.

#include "OnlineReportsFixture.h"

#include "reports/uEXLBalanceFP.h"
#include "rtl/DateUtils.h"

namespace {

TEXLBalanceFP* OnStandIns(TEXLBalanceFP* Rep) {
    Rep->ospBalanceFP->SetStoredProcName("KV.R8TEST.BALANCE_FP");
    Rep->DateOf = EncodeDate(2026, 3, 1);
    return Rep;
}

// LINK_GUID, AMOUNT, SUMMA, REALIZ, AMOUNT_END, SUM_END, SUM, LINK of every line of a client.
std::vector<std::vector<std::string>> Lines(TDataSet* DS, int Client) {
    std::vector<std::vector<std::string>> r;
    for (DS->First(); !DS->Eof(); DS->Next()) {
        if (DS->FieldByName("CLN_ID")->AsInteger() != Client) continue;
        std::vector<std::string> line;
        for (const char* f : {"LINK_GUID", "AMOUNT", "SUMMA", "REALIZ", "AMOUNT_END", "SUM_END", "SUM", "LINK"})
            line.push_back(DS->FieldByName(f)->IsNull() ? "null" : DS->FieldByName(f)->AsString());
        r.push_back(line);
    }
    return r;
}

using TLines = std::vector<std::vector<std::string>>;

}  // namespace

TEST_F(OnlineReportsTest, BalanceFPMatchesTheRowsIntoBatches) {
    Mark(1, {101, 102, 103, 104, 105});
    auto* rep = OnStandIns(CreateOnStandIns<TEXLBalanceFP>());
    IEXLReportDMPtr intf(rep);
    Prepare(rep, 1);
    TDataSet* ds = rep->DS;
    // a later row of the batch adds to it; the batch realised in full is gone; a type-2 row as the
    // last row opens its own batch
    EXPECT_EQ(Lines(ds, 101), (TLines{{"X1", "90", "4500", "40", "50", "2500", "2500", "null"},
                                      {"X3", "-5", "-250", "0", "-5", "-250", "-250", "null"}}));
    // the remainder of A moved to B: a link line of A and the line of B; A keeps its own line
    EXPECT_EQ(Lines(ds, 102), (TLines{{"A", "6", "300", "0", "6", "300", "300", "null"},
                                      {"A", "-6", "-300", "null", "null", "null", "-300", "B"},
                                      {"B", "6", "300", "0", "6", "300", "300", "null"}}));
    // B3 used up: B3, A3 moved into it and C moved into A3 all go
    EXPECT_EQ(Lines(ds, 103), TLines{});
    // type-2 rows not followed by a matching type-1 row are merged into their batch
    EXPECT_EQ(Lines(ds, 104), (TLines{{"Y1", "16", "820", "0", "16", "820", "820", "null"},
                                      {"Z", "1", "40", "0", "1", "40", "40", "null"}}));
    // the link line carries the date of its type-2 row and no balance; batch lines the balance
    ASSERT_TRUE(ds->Locate("LINK", Variant("B")));
    EXPECT_EQ(ds->FieldByName("DATE_RECORD")->AsDateTime(), EncodeDate(2026, 2, 1));
    EXPECT_TRUE(ds->FieldByName("balance")->IsNull());
    ASSERT_TRUE(ds->Locate("LINK_GUID", Variant("Z")));
    EXPECT_FALSE(ds->FieldByName("balance")->IsNull());
    // the balance is asked for every client, also one without rows, on the balance date
    EXPECT_EQ(rep->ospGetClientBalance->ParamByName("P_CLIENT_ID")->AsInteger(), 105);
    EXPECT_EQ(rep->ospGetClientBalance->ParamByName("P_END_DATE")->AsDateTime(), EncodeDate(2026, 3, 1));
    EXPECT_EQ(rep->ospGetClientBalance->ParamByName("P_SERVICE_ID")->AsInteger(), 1);
    EXPECT_EQ(rep->ospBalanceFP->ParamByName("P_DATE_OF")->AsDateTime(), EncodeDate(2026, 3, 1));
    EXPECT_EQ(Dict(rep, "Date"), "01.03.2026");
}

TEST_F(OnlineReportsTest, BalanceFPWritesOneBlockPerClient) {
    Mark(1, {101, 102});
    auto* rep = OnStandIns(CreateOnStandIns<TEXLBalanceFP>());
    IEXLReportDMPtr intf(rep);
    Prepare(rep, 1, "FP");
    const TXlsxFile book = Save(rep, "balancefp");
    const TXlsxSheet& s = book.Sheet("BalanceFP");
    EXPECT_TRUE(UnresolvedExpressions(s).empty());
    EXPECT_EQ(CellText(s, "A2"), "Остатки по фиксированным ценам на 01.03.2026");
    const std::vector<int> c102 = RowsStartingWith(s, 1, "[102] ");
    ASSERT_EQ(c102.size(), 1u);
    const int h = c102[0];
    EXPECT_EQ(CellText(s, "A" + std::to_string(h + 1)), "A");
    EXPECT_EQ(CellText(s, "K" + std::to_string(h + 2)), "B");
    // the client's total of the remaining sums: 300 - 300 + 300
    EXPECT_EQ(CellText(s, "J" + std::to_string(h + 4)), "300");
    EXPECT_EQ(NumberFormatOf(book, s, "J" + std::to_string(h + 4)), rep->GetCostMask());
    EXPECT_EQ(NumberFormatOf(book, s, "J" + std::to_string(h)), rep->GetCostMask());
    EXPECT_EQ(NumberFormatOf(book, s, "E" + std::to_string(h + 1)), rep->GetAmountMask());
    EXPECT_EQ(NumberFormatOf(book, s, "F" + std::to_string(h + 1)), rep->GetCurrencyMask());
}

TEST_F(OnlineReportsTest, BalanceFPOnTheDemoDatabase) {
    Mark(1, {101, 103});
    auto* rep = Create<TEXLBalanceFP>();
    IEXLReportDMPtr intf(rep);
    rep->DateOf = PeriodEnd();
    Prepare(rep, 1);
    // 103: C1 moved to C2 (a link line), C3 realised in full and gone
    EXPECT_EQ(FieldTexts(rep->DS, "LINK_GUID"),
              (std::vector<std::string>{"B0000000000000000000000000000001", "B0000000000000000000000000000002",
                                        "C0000000000000000000000000000001", "C0000000000000000000000000000001",
                                        "C0000000000000000000000000000002"}));
    // litres moved onto the cards stay in their batch until served
    EXPECT_EQ(FieldTexts(rep->DS, "SUM"), (std::vector<std::string>{"205200", "117000", "18000", "-18000", "12000"}));
    const TXlsxFile book = Save(rep, "balancefp_demo");
    EXPECT_TRUE(UnresolvedExpressions(book.Sheet("BalanceFP")).empty());
}
