// The client groups of clients: the least group count, the rows per group and the sheet.

#include "ClientReportsFixture.h"

#include "reports/uEXLGroupClient.h"

namespace {

// "client: group" per row.
std::vector<std::string> Memberships(TDataSet* DS) {
    std::vector<std::string> rows;
    // CROUP_NAME is the field's spelling in the data set and has to stay as it is for the lookup
    // by name.
    for (DS->First(); !DS->Eof(); DS->Next())
        rows.push_back(DS->FieldByName("CLIENT_ID")->AsString() + ": " + DS->FieldByName("CROUP_NAME")->AsString());
    return rows;
}

}  // namespace

TEST_F(ClientReportsTest, GroupClientListsTheClientsInAtLeastTheAskedNumberOfGroups) {
    // 100 is in no group, 101, 103 and 104 in one each, 102 in two
    Mark(1, {100, 101, 102, 103, 104});
    // The rows are expected by client and then by group name. Client 100 is missing even at a
    // least count of 0, because a client without a group has no row to show.
    const std::vector<std::string> all{"101: Грузоперевозчики", "102: Грузоперевозчики", "102: Торговые сети",
                                       "103: Торговые сети", "104: Грузоперевозчики"};
    struct TCase {
        double MinGroupCount;
        std::vector<std::string> Rows;
    };
    // The limit is inclusive: 2 still keeps client 102 with both of its groups, while 3 leaves
    // nothing and makes the report empty.
    for (const TCase& c : {TCase{0, all}, TCase{1, all}, TCase{2, {"102: Грузоперевозчики", "102: Торговые сети"}},
                           TCase{3, {}}}) {
        SCOPED_TRACE(c.MinGroupCount);
        auto* rep = Create<TEXLGroupClient>();
        IEXLReportDMPtr intf(rep);
        rep->MinGroupCount = c.MinGroupCount;
        Prepare(rep, 1);
        EXPECT_EQ(Memberships(rep->DS), c.Rows);
        EXPECT_EQ(rep->IsEmpty(), c.Rows.empty());
    }
}

// The number 101 marked with kind 0 is a different client from firm 101. The name, the kind and
// the group all have to follow the kind that was marked.
TEST_F(ClientReportsTest, GroupClientTakesTheClientFromTheItem) {
    Mark(0, {101});
    auto* rep = Create<TEXLGroupClient>();
    IEXLReportDMPtr intf(rep);
    Prepare(rep, 0);
    // The checks below read the current row, so they make sense only if there is exactly one.
    ASSERT_EQ(rep->DS->RecordCount(), 1);
    EXPECT_EQ(rep->DS->FieldByName("CLIENT_NAME")->AsString(), "[101] Петренко Иван Сергеевич");
    EXPECT_EQ(rep->DS->FieldByName("WHO")->AsString(), "0");
    EXPECT_EQ(rep->DS->FieldByName("CROUP_ID")->AsString(), "3");
}

TEST_F(ClientReportsTest, GroupClientWritesAHeaderPerClientAndLeavesThePhrasesEmpty) {
    Mark(1, {101, 102});
    auto* rep = Create<TEXLGroupClient>();
    IEXLReportDMPtr intf(rep);
    Prepare(rep, 1, "Groups");
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Dict(rep, "phrase_" + std::to_string(i)), "") << i;
    const TXlsxFile book = Save(rep, "groups");
    const TXlsxSheet& s = book.Sheet("ClnGroup");
    EXPECT_EQ(UnresolvedExpressions(s), std::vector<std::string>{});
    // Client 101 has one group, in row 9, so the next header falls on row 10. The two groups of
    // client 102 follow in rows 11 and 12.
    EXPECT_EQ(RowsStartingWith(s, 1, "[10"), (std::vector<int>{8, 10}));
    EXPECT_EQ(CellText(s, "A8"), "[101] ООО «Автотранс»");
    EXPECT_EQ(CellText(s, "B9"), "Грузоперевозчики");
    EXPECT_EQ(CellText(s, "B11"), "Грузоперевозчики");
    EXPECT_EQ(CellText(s, "B12"), "Торговые сети");
}
