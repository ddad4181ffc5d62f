// The deferred operations: the kind text, the sums by operation, the kind passed to the
// procedure, the legend, the marker's places on detail and service footer.

#include "TurnoverReportsFixture.h"

#include "libs/Ucomrepresources.h"
#include "reports/uEXLClientOP.h"

TEST_F(TurnoverReportsTest, ClientOPNamesTheKindAndSumsByOperation) {
    Mark(1, {101});
    auto* rep = CreateOnStandIns<TEXLClientOP>();
    IEXLReportDMPtr intf(rep);
    rep->ospGET_CLIENT_OI->SetStoredProcName("KV.TURNTEST.CLIENT_OI");
    rep->OperationKind = 2;
    Prepare(rep, 1);
    EXPECT_EQ(Bound("CLIENT_OI", "P_TYPE_OI"), "2");
    const std::string repl = TranslateAplText(rrstrDefferedReplenishments), ret = TranslateAplText(rrstrDefferedRetirement);
    // Kind 0 has its own text, while kinds 1 and 2 share one: the last row is kind 2 but reads the
    // same as the three before it.
    EXPECT_EQ(FieldTexts(rep->DS, "TypeOIName"), (std::vector<std::string>{repl, repl, repl, repl, ret, ret, ret, ret}));
    EXPECT_EQ(FieldTexts(rep->DS, "TypeOI"), (std::vector<std::string>{"0", "0", "0", "0", "1", "1", "1", "2"}));
    // Each amount lands in at most one of the three sum fields and the others are 0, not null. Row
    // 1 puts 10 in formed, row 2 puts 4 in returned, row 3 puts 3 in realized; rows 4 and 8 add to
    // none.
    EXPECT_EQ(FieldTexts(rep->DS, "SUM_FORMED"), (std::vector<std::string>{"10", "0", "0", "0", "2,5", "0", "0", "0"}));
    EXPECT_EQ(FieldTexts(rep->DS, "SUM_RETURN"), (std::vector<std::string>{"0", "4", "0", "0", "0", "1,5", "0", "0"}));
    EXPECT_EQ(FieldTexts(rep->DS, "SUM_REALIZED"), (std::vector<std::string>{"0", "0", "3", "0", "0", "0", "1", "0"}));
    EXPECT_EQ(Dict(rep, "SummaryDataInfo1"), std::string(rrstrSymbols) + ":");
    EXPECT_EQ(Dict(rep, "SummaryDataInfo2"), std::string(rrstr_smb_Client) + ";");
    EXPECT_EQ(rep->KeptGroups.Value(), (TLabelGroups{0, lgCommon, lgSignatures, lgClient, lgCard, lgService,
                                                     lgReportTotals, lgTotals, lgPricing, lgBalance})
                                           .Value());

    const TXlsxFile book = Save(rep, "clientop");
    const TXlsxSheet& s = book.Sheet("ClientOP");
    EXPECT_EQ(UnresolvedExpressions(s), std::vector<std::string>{});
    // kind 0: header 8:9, client 10:11, service 1 header 12, rows 13 to 15, footer 16 to 20, service 3
    // 21 to 27; kind 1 from 28, client 30; kind 2 from 41, client 43
    EXPECT_EQ(CellText(s, "A8"), repl);
    EXPECT_EQ(CellText(s, "A28"), ret);
    // Kinds 1 and 2 stay separate groups despite their common text, so client 101 is headed three
    // times.
    EXPECT_EQ(RowsStartingWith(s, 1, "[101] "), (std::vector<int>{10, 30, 43}));
    // The footer adds up detail rows 13 to 15 by field: 10 + 0 + 0, 0 + 4 + 0 and 0 + 0 + 3.
    EXPECT_EQ(CellText(s, "F17"), "10");
    EXPECT_EQ(CellText(s, "F18"), "4");
    EXPECT_EQ(CellText(s, "F19"), "3");
    // The detail row's format is the reference; the service footer has to use the same one.
    const std::string cost = NumberFormatOf(book, s, "F13");
    EXPECT_EQ(NumberFormatOf(book, s, "F18"), cost);
    // service 3 of kind 0 is in the amount places
    const std::vector<int> services3 = RowsWith(s, 1, Dict(rep, "resService") + ": S3");
    ASSERT_FALSE(services3.empty());
    // Counted from the service header in row 21: F22 is the detail row and F24 lies in the footer.
    const std::string amount = NumberFormatOf(book, s, "F" + std::to_string(services3[0] + 1));
    EXPECT_NE(cost, amount);
    EXPECT_EQ(NumberFormatOf(book, s, "F" + std::to_string(services3[0] + 3)), amount);
    // No text may remain in column I; 70 rows reach well past the last client header in row 43.
    for (int r = 1; r <= 70; ++r) EXPECT_EQ(CellText(s, "I" + std::to_string(r)), "") << r;
}

TEST_F(TurnoverReportsTest, ClientOPChoosesTheKindOnTheDemoData) {
    auto rows = [&](int Kind) {
        Mark(1, {101, 102, 104});
        auto* rep = Create<TEXLClientOP>();
        IEXLReportDMPtr intf(rep);
        rep->OperationKind = Kind;
        Prepare(rep, 1);
        return FieldTexts(rep->DS, "OPERATION_ID");
    };
    const std::vector<std::string> refills = rows(0), charges = rows(1);
    // Both lists must have rows, or the loops below would check nothing and the final count could
    // pass as 0 = 0.
    ASSERT_FALSE(refills.empty());
    ASSERT_FALSE(charges.empty());
    for (const std::string& op : refills) EXPECT_TRUE(op == "50" || op == "51" || op == "52") << op;
    for (const std::string& op : charges) EXPECT_TRUE(op == "60" || op == "61" || op == "62") << op;
    // Kind 2 takes in both kinds; this compares the number of rows, not their operations.
    EXPECT_EQ(rows(2).size(), refills.size() + charges.size());
}
