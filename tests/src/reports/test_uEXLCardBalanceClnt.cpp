// The card balances: the holder text, the groups by client and card, the legend, the marker's
// places and the cleared marker.

#include "TurnoverReportsFixture.h"

#include "libs/Ucomrepresources.h"
#include "reports/uEXLCardBalanceClnt.h"

TEST_F(TurnoverReportsTest, CardBalanceClntWritesTheHolderAndFormatsByService) {
    Mark(1, {101});
    auto* rep = CreateOnStandIns<TEXLCardBalanceClnt>();
    IEXLReportDMPtr intf(rep);
    rep->ospGET_CARD_IN_OUT_BALANCE->SetStoredProcName("KV.TURNTEST.CARD_BALANCE");
    Prepare(rep, 1);
    const std::string holder = TranslateAplText(rrstrHolder);
    EXPECT_EQ(FieldTexts(rep->DS, "CARD_OWNER"),
              (std::vector<std::string>{holder + ": Иванов", holder + ": Иванов", "", holder + ":   Пётр", ""}));
    EXPECT_EQ(Dict(rep, "SummaryDataInfo1"), std::string(rrstrSymbols) + ":");
    EXPECT_EQ(Dict(rep, "SummaryDataInfo2"), std::string(rrstr_smb_Client) + ";");
    EXPECT_EQ(rep->KeptGroups.Value(), (TLabelGroups{0, lgCommon, lgSignatures, lgClient, lgBalance}).Value());

    const TXlsxFile book = Save(rep, "cardbalance");
    const TXlsxSheet& s = book.Sheet("CardBalanceClnt");
    EXPECT_EQ(UnresolvedExpressions(s), std::vector<std::string>{});
    // client 8; card 0001 at 9 with rows 10 and 11; card 0002 at 12, row 13; 0003 at 14; 0004 at 16
    EXPECT_EQ(RowsStartingWith(s, 1, "[101] "), std::vector<int>{8});
    EXPECT_EQ(CellText(s, "E9"), holder + ": Иванов");
    EXPECT_EQ(CellText(s, "E12"), "");
    EXPECT_EQ(CellText(s, "F10"), "10");
    EXPECT_EQ(CellText(s, "G10"), "1.25");
    EXPECT_EQ(CellText(s, "H11"), "10");
    const std::string cost = NumberFormatOf(book, s, "F10"), amount = NumberFormatOf(book, s, "F11");
    EXPECT_NE(cost, amount);
    for (const char* c : {"G10", "H10", "F13"}) EXPECT_EQ(NumberFormatOf(book, s, c), cost) << c;
    for (const char* c : {"G11", "H11", "H15"}) EXPECT_EQ(NumberFormatOf(book, s, c), amount) << c;
    for (int r = 1; r <= 30; ++r) EXPECT_EQ(CellText(s, "J" + std::to_string(r)), "") << r;
}

TEST_F(TurnoverReportsTest, CardBalanceClntRunsOnTheDemoData) {
    Mark(1, {101, 102});
    auto* rep = Create<TEXLCardBalanceClnt>();
    IEXLReportDMPtr intf(rep);
    Prepare(rep, 1);
    ASSERT_FALSE(FieldTexts(rep->DS, "CARD_NUMBER").empty());
    // what the cards took within the period is the change of their balances
    for (rep->DS->First(); !rep->DS->Eof(); rep->DS->Next())
        EXPECT_GE(rep->DS->FieldByName("SERVED_C")->AsFloat(), 0) << rep->DS->FieldByName("CARD_NUMBER")->AsString();
}
