// The card counts report: the rows with and without every chosen client listed, the counts as the
// procedure gives them, the cards at the end and the sheet with its totals.

#include "CardReportsFixture.h"

#include "reports/uEXLClientCardCount.h"

namespace {

std::vector<std::string> Row(TDataSet* DS) {
    std::vector<std::string> r;
    for (const char* f : {"CardCountAtBegin", "GivedCardCount", "ReturnedCardCount", "DeltaCount", "CardCountAtEnd"})
        r.push_back(DS->FieldByName(f)->IsNull() ? "null" : DS->FieldByName(f)->AsString());
    return r;
}

std::vector<std::string> RowOf(TDataSet* DS, const std::string& Client) {
    for (DS->First(); !DS->Eof(); DS->Next())
        if (DS->FieldByName("Client_Name")->AsString().rfind("[" + Client + "] ", 0) == 0) return Row(DS);
    return {};
}

}  // namespace

TEST_F(CardReportsTest, ClientCardCountListsTheClientsWithIssuedOrReturnedCards) {
    Mark(1, {100, 101, 102, 103, 104, 105, 106, 107});
    struct TCase {
        bool ShowAll;
        int Rows;
        std::vector<std::string> Firm100, Firm102;
    };
    for (const TCase& c : {TCase{false, 4, {}, {"2", "1", "null", "1", "3"}},
                           TCase{true, 8, {"1", "0", "0", "0", "1"}, {"2", "1", "0", "1", "3"}}}) {
        SCOPED_TRACE(c.ShowAll);
        auto* rep = Create<TEXLClientCardCount>();
        IEXLReportDMPtr intf(rep);
        rep->ShowAllClients = c.ShowAll;
        Prepare(rep, 1);
        EXPECT_EQ(rep->DS->RecordCount(), c.Rows);
        // firm 100 had no card issued or returned: listed only with every client asked for
        EXPECT_EQ(RowOf(rep->DS, "100"), c.Firm100);
        // firm 102 had a card issued and none returned
        EXPECT_EQ(RowOf(rep->DS, "102"), c.Firm102);
        // firm 104: one card issued, two lost cards returned, one held from before
        EXPECT_EQ(RowOf(rep->DS, "104"), (std::vector<std::string>{"3", "1", "2", "-1", "2"}));
    }
}

TEST_F(CardReportsTest, ClientCardCountTakesTheCountsAsTheProcedureGivesThem) {
    Mark(1, {101, 102});
    for (bool showAll : {false, true}) {
        SCOPED_TRACE(showAll);
        auto* rep = CreateOnStandIns<TEXLClientCardCount>();
        IEXLReportDMPtr intf(rep);
        rep->ospget_card_list_count->SetStoredProcName("KV.CARDTEST.CARD_LIST_COUNT");
        rep->ShowAllClients = showAll;
        Prepare(rep, 1);
        // the difference is shown as given; the cards at the end are issued + held - returned
        EXPECT_EQ(RowOf(rep->DS, "101"), (std::vector<std::string>{"4", "3", "1", "5", "6"}));
        // without a row the client keeps its cards from the start
        const std::vector<std::string> kept{"2", "0", "0", "0", "2"};
        EXPECT_EQ(RowOf(rep->DS, "102"), showAll ? kept : std::vector<std::string>{});
    }
}

TEST_F(CardReportsTest, ClientCardCountRefusesACountThatIsNoNumber) {
    Mark(1, {103});
    auto* rep = CreateOnStandIns<TEXLClientCardCount>();
    IEXLReportDMPtr intf(rep);
    rep->ospget_card_list_count->SetStoredProcName("KV.CARDTEST.CARD_LIST_COUNT");
    BoxesExpected = true;
    EXPECT_THROW(Prepare(rep, 1), EConvertError);
}

TEST_F(CardReportsTest, ClientCardCountWritesOneRowPerClientAndTheTotals) {
    Mark(1, {101, 102, 103, 104});
    auto* rep = Create<TEXLClientCardCount>();
    IEXLReportDMPtr intf(rep);
    Prepare(rep, 1, "Counts");
    const TXlsxFile book = Save(rep, "counts");
    const TXlsxSheet& s = book.Sheet("PurseCard2");
    EXPECT_EQ(UnresolvedExpressions(s), std::vector<std::string>{});
    EXPECT_EQ(RowsStartingWith(s, 1, "["), (std::vector<int>{8, 9, 10, 11}));
    EXPECT_EQ(RowTexts(s, 8)[0], "[101] ООО «Автотранс»");
    const std::vector<int> totals = RowsWith(s, 1, Dict(rep, "resTotalByAllClients"));
    ASSERT_EQ(totals, std::vector<int>{12});
    int atEnd = 0;
    for (rep->DS->First(); !rep->DS->Eof(); rep->DS->Next()) atEnd += rep->DS->FieldByName("CardCountAtEnd")->AsInteger();
    EXPECT_EQ(CellText(s, "H12"), std::to_string(atEnd));
}
