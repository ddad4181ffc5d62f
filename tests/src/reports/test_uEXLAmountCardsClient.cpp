// The card list report: the two counters per client, the card order sent to the server and a card
// that was never issued.

#include "ReportsFixture.h"

#include "libs/Ucomresources.h"
#include "reports/uEXLAmountCardsClient.h"

TEST_F(ReportsTest, CardsClientCountsCardsAndCardsInWorkPerClient) {
    Mark(1, {101});
    auto* rep = Create<TEXLAmountCardsClient>();
    IEXLReportDMPtr intf(rep);
    // The procedure name is set before Prepare so that the rows checked below come from this
    // three-card set.
    rep->SP_Client_Cards->SetStoredProcName("KV.REPTEST.CARDS");
    Prepare(rep, 1);
    // in work, blocked, in work
    EXPECT_EQ(FieldTexts(rep->DS, "CrdCount"), (std::vector<std::string>{"1", "2", "3"}));
    // The counter runs row by row and rises only on a card in work: the first card gives 1, the
    // blocked second leaves it at 1, the third makes it 2.
    EXPECT_EQ(FieldTexts(rep->DS, "CrdCountInWork"), (std::vector<std::string>{"1", "1", "2"}));
    // the card never issued is listed, with an empty issue date
    rep->DS->First();
    rep->DS->Next();
    EXPECT_TRUE(rep->DS->FieldByName("DATA_VYDACHI")->IsNull());
    const TXlsxFile book = Save(rep, "counters");
    const TXlsxSheet& s = book.Sheet("AmountCardsClient");
    const std::vector<int> second = RowsWith(s, 2, "0002");
    // The assertion stops the test here if the card's row is not found exactly once, since
    // second[0] is read next.
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(CellText(s, "F" + std::to_string(second[0])), "");
}

TEST_F(ReportsTest, CardsClientCountersRestartWithEveryClient) {
    Mark(1, {101, 102, 104});
    auto* rep = Create<TEXLAmountCardsClient>();
    IEXLReportDMPtr intf(rep);
    Prepare(rep, 1);
    // STATE holds display text, so the loop compares it with the translated resource and not with
    // a code.
    const std::string inWork = TranslateAplText(rstr_st_InWork);
    std::string client;
    int count = 0, inWorkCount = 0, clients = 0, inWorkTotal = 0;
    for (rep->DS->First(); !rep->DS->Eof(); rep->DS->Next()) {
        // The empty initial client makes the first row open a new client. The comparison looks
        // only at the previous row, so a client whose cards were not adjacent would be counted
        // twice and the final count of 3 would fail.
        if (rep->DS->FieldByName("ID")->AsString() != client) {
            client = rep->DS->FieldByName("ID")->AsString();
            count = inWorkCount = 0;
            ++clients;
        }
        ++count;
        if (rep->DS->FieldByName("STATE")->AsString() == inWork) ++inWorkCount;
        EXPECT_EQ(rep->DS->FieldByName("CrdCount")->AsInteger(), count);
        EXPECT_EQ(rep->DS->FieldByName("CrdCountInWork")->AsInteger(), inWorkCount);
        inWorkTotal += rep->DS->FieldByName("STATE")->AsString() == inWork ? 1 : 0;
    }
    EXPECT_EQ(clients, 3);
    // Without a card in work, the CrdCountInWork checks above would pass on zeros alone.
    EXPECT_GT(inWorkTotal, 0);

    // the client footer, on the client's last card, shows both counts
    const TXlsxFile book = Save(rep, "footers");
    const TXlsxSheet& s = book.Sheet("AmountCardsClient");
    const std::vector<int> footers = RowsWith(s, 1, Dict(rep, "resNumberOfCards"));
    ASSERT_EQ(footers.size(), 3u);
    rep->DS->Locate("ID", 102);
    int last102 = 0, inWork102 = 0;
    // Both values are running counts, so the ones left after the client's last row are its totals.
    // Eof is tested first, and the loop ends at the next client's first row.
    for (; !rep->DS->Eof() && rep->DS->FieldByName("ID")->AsInteger() == 102; rep->DS->Next()) {
        last102 = rep->DS->FieldByName("CrdCount")->AsInteger();
        inWork102 = rep->DS->FieldByName("CrdCountInWork")->AsInteger();
    }
    // Index 1 is the second footer, which belongs to 102 because the clients are listed as 101,
    // 102, 104.
    EXPECT_EQ(CellText(s, "F" + std::to_string(footers[1])), std::to_string(last102));
    EXPECT_EQ(CellText(s, "J" + std::to_string(footers[1])), std::to_string(inWork102));
}

TEST_F(ReportsTest, CardsClientSendsTheCardOrder) {
    Mark(1, {101});
    for (const std::string& order : {cCardsOrderByCard, cCardsOrderByDateOf}) {
        SCOPED_TRACE(order);
        auto* rep = Create<TEXLAmountCardsClient>();
        IEXLReportDMPtr intf(rep);
        rep->FCardsOrderBy = order;
        Prepare(rep, 1);
        EXPECT_EQ(rep->SP_Client_Cards->ParamByName("PSORT")->AsString(), order);
        // The order must not change which cards are listed: client 101 gives five rows either way.
        EXPECT_EQ(rep->DS->RecordCount(), 5);
    }
}
