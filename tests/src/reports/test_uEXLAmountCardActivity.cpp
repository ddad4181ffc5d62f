// The card activity report: the activity text and flags by the number of transactions, the
// groups by client and activity with their counts, and the client symbol line of the legend.

#include "CardReportsFixture.h"

#include "libs/Ucomrepresources.h"
#include "reports/uEXLAmountCardActivity.h"

TEST_F(CardReportsTest, CardActivityTellsActiveCardsByTheirTransactions) {
    Mark(1, {101});
    auto* rep = CreateOnStandIns<TEXLAmountCardActivity>();
    IEXLReportDMPtr intf(rep);
    rep->spAmountCardActivity->SetStoredProcName("KV.CARDTEST.CARD_ACTIVITY");
    Prepare(rep, 1);
    // The expected texts go through the same translation as the report's, so the comparison does
    // not depend on the wording.
    const std::string active = TranslateAplText(rrstrActiveCards), inactive = TranslateAplText(rrstrNotActiveCards);
    EXPECT_EQ(FieldTexts(rep->DS, "GR_NUMBER"), (std::vector<std::string>{"A1", "A2", "B1"}));
    EXPECT_EQ(FieldTexts(rep->DS, "ACTIVITY"), (std::vector<std::string>{active, active, inactive}));
    EXPECT_EQ(FieldTexts(rep->DS, "Active"), (std::vector<std::string>{"1", "1", "0"}));
    EXPECT_EQ(FieldTexts(rep->DS, "Inactive"), (std::vector<std::string>{"0", "0", "1"}));

    // client header, activity header, cards, activity footer with its counts; the client footer
    const TXlsxFile book = Save(rep, "activity");
    const TXlsxSheet& s = book.Sheet("AmountCardActivity");
    EXPECT_EQ(UnresolvedExpressions(s), std::vector<std::string>{});
    // The rows follow from the data: client header 9, activity header 10, cards A1 and A2 in 11
    // and 12, footer 13, then header 14, card B1 in 15, footer 16 and the client footer 17. One
    // more card would move everything below it.
    EXPECT_EQ(RowsStartingWith(s, 1, "[101] "), std::vector<int>{9});
    // The footer in row 13 also contains this text after its own prefix, yet one row is expected:
    // RowsWith compares the whole cell.
    EXPECT_EQ(RowsWith(s, 1, active), std::vector<int>{10});
    EXPECT_EQ(RowsWith(s, 1, inactive), std::vector<int>{14});
    EXPECT_EQ(RowTexts(s, 11), (std::vector<std::string>{"A1", "", "", "1", "0"}));
    EXPECT_EQ(RowTexts(s, 13), (std::vector<std::string>{Dict(rep, "resTotal") + ": " + active, "", "", "2", "0"}));
    EXPECT_EQ(RowTexts(s, 16), (std::vector<std::string>{Dict(rep, "resTotal") + ": " + inactive, "", "", "0", "1"}));
    // The client footer adds up both activity footers: 2 + 0 active and 0 + 1 inactive.
    EXPECT_EQ(RowTexts(s, 17), (std::vector<std::string>{Dict(rep, "resTotalClient"), "", "", "2", "1"}));
}

TEST_F(CardReportsTest, CardActivityGroupsTheDemoCardsAndNamesTheClientSymbol) {
    Mark(1, {101, 102, 103, 104});
    auto* rep = Create<TEXLAmountCardActivity>();
    IEXLReportDMPtr intf(rep);
    Prepare(rep, 1);
    EXPECT_EQ(rep->KeptGroups.Value(), (TLabelGroups{0, lgCommon, lgSignatures, lgService, lgReportTotals, lgTotals,
                                                     lgPricing, lgBalance, lgAccounting})
                                           .Value());
    EXPECT_EQ(Dict(rep, "SummaryDataInfo1"), std::string(rrstrSymbols) + ":");
    EXPECT_EQ(Dict(rep, "SummaryDataInfo2"), std::string(rrstr_smb_Client) + ";");
    EXPECT_EQ(Dict(rep, "SummaryDataInfo3"), "");
    // the card of firm 101 issued in the period has transactions, those of 102 to 104 none
    EXPECT_EQ(FieldTexts(rep->DS, "Active"), (std::vector<std::string>{"1", "0", "0", "0"}));
    const TXlsxFile book = Save(rep, "activity");
    const TXlsxSheet& s = book.Sheet("AmountCardActivity");
    EXPECT_EQ(UnresolvedExpressions(s), std::vector<std::string>{});
    EXPECT_EQ(RowsStartingWith(s, 1, "[10").size(), 4u);
    const std::vector<int> total = RowsWith(s, 1, Dict(rep, "resTotalReport"));
    // The next two checks take total[0], so exactly one total row has to exist.
    ASSERT_EQ(total.size(), 1u);
    // D sums the Active flags and E the Inactive ones: 1 + 0 + 0 + 0 gives 1, and the three other
    // cards give 3.
    EXPECT_EQ(CellText(s, "D" + std::to_string(total[0])), "1");
    EXPECT_EQ(CellText(s, "E" + std::to_string(total[0])), "3");
}
