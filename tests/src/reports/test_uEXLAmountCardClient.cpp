// The report of card counts by format: which clients are listed and how they are numbered, the
// computed totals and the row of a long client name.

#include "CardReportsFixture.h"

#include "reports/uEXLAmountCardClient.h"

namespace {

std::vector<std::string> Row(TDataSet* DS) {
    std::vector<std::string> r;
    for (const char* f : {"NUM_ORDER", "ID", "TKO", "TKOBL", "TKD", "TKDBL", "ALL_TKBL", "ALL_TK", "TKO_WORK",
                          "TKD_WORK", "ALL_TK_WORK"})
        r.push_back(DS->FieldByName(f)->AsString());
    return r;
}

}  // namespace

TEST_F(CardReportsTest, CardClientListsTheClientsWithCardsNumberedFromOne) {
    Mark(1, {101, 102, 103, 104});
    auto* rep = CreateOnStandIns<TEXLAmountCardClient>();
    IEXLReportDMPtr intf(rep);
    rep->ospGET_COUNT_CARD->SetStoredProcName("KV.CARDTEST.COUNT_CARD");
    Prepare(rep, 1);
    // 101 has only blocked cards, 102 none at all (left out, no number used), 103 only a card in work
    std::vector<std::vector<std::string>> rows;
    for (rep->DS->First(); !rep->DS->Eof(); rep->DS->Next()) rows.push_back(Row(rep->DS));
    EXPECT_EQ(rows, (std::vector<std::vector<std::string>>{{"1", "101", "0", "2", "0", "1", "3", "3", "0", "0", "0"},
                                                            {"2", "103", "0", "0", "0", "0", "0", "0", "0", "1", "1"},
                                                            {"3", "104", "3", "1", "2", "0", "1", "6", "2", "1", "3"}}));
}

TEST_F(CardReportsTest, CardClientWritesTheDemoCountsAndFitsALongName) {
    Mark(1, {100, 101, 102, 103, 104, 105, 106, 107});
    auto* rep = Create<TEXLAmountCardClient>();
    IEXLReportDMPtr intf(rep);
    Prepare(rep, 1);
    // 106 lost its only card before the period, 107 never had one
    EXPECT_EQ(FieldTexts(rep->DS, "ID"), (std::vector<std::string>{"100", "101", "102", "103", "104", "105"}));
    EXPECT_EQ(FieldTexts(rep->DS, "NUM_ORDER"), (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));
    // firm 104: a smart card in work, a new one, two lost ones (one returned in the period)
    rep->DS->Locate("ID", 104);
    EXPECT_EQ(Row(rep->DS), (std::vector<std::string>{"5", "104", "0", "0", "2", "2", "2", "4", "0", "1", "1"}));

    const TXlsxFile book = Save(rep, "countcard");
    const TXlsxSheet& s = book.Sheet("CountCard");
    EXPECT_EQ(UnresolvedExpressions(s), std::vector<std::string>{});
    const std::vector<int> short101 = RowsStartingWith(s, 4, "[101] "), long104 = RowsStartingWith(s, 4, "[104] ");
    ASSERT_EQ(short101.size(), 1u);
    ASSERT_EQ(long104.size(), 1u);
    EXPECT_GT(s.Rows.at(long104[0]).Height, s.Rows.at(short101[0]).Height);
    const std::vector<int> total = RowsWith(s, 1, Dict(rep, "resTotalReport"));
    ASSERT_EQ(total.size(), 1u);
    int all = 0;
    for (rep->DS->First(); !rep->DS->Eof(); rep->DS->Next()) all += rep->DS->FieldByName("ALL_TK")->AsInteger();
    EXPECT_EQ(CellText(s, "K" + std::to_string(total[0])), std::to_string(all));
}
