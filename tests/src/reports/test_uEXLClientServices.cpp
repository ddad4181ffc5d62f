// The turnover by services by price: the client name, the per-client service lines inserted into
// the client footers, the table of services by price and the card-group switch.

#include "ServicePriceReportsFixture.h"

#include "libs/Ucomrepresources.h"
#include "reports/uEXLClientServices.h"

TEST(ClientServicesName, KeepsTheBlankAfterTheIDPrefix) {
    // The prefix ends at the first "] ", so a later one inside the name stays, and without the
    // blank after the bracket nothing is cut.
    const std::pair<std::string, std::string> cases[] = {
        {"[101] ООО «Автотранс»", " ООО «Автотранс»"},
        {"[102] ООО «Альфа] Бета»", " ООО «Альфа] Бета»"},
        {"Без номера", "Без номера"},
        {"[7]без пробела", "[7]без пробела"},
    };
    for (const auto& [name, expected] : cases) EXPECT_EQ(TdmEXLClientServices::NameWithoutID(name), expected) << name;
}

class ClientServicesTest : public ServicePriceReportsTest {
protected:
    TdmEXLClientServices* Rep = nullptr;
    IEXLReportDMPtr Intf;

    void Run(bool ShowServiceTotals, bool FilterByCardGroups = false) {
        Mark(1, {101, 102, 103});
        Rep = CreateOnStandIns<TdmEXLClientServices>();
        Intf = IEXLReportDMPtr(Rep);
        Rep->ospGET_CLIENT_SERVICES->SetStoredProcName("KV.SRVPRICETEST.CLIENT_SERVICES");
        Rep->ShowServiceTotals = ShowServiceTotals;
        Rep->FilterByCardGroups = FilterByCardGroups;
        Prepare(Rep, 1);
    }
    // Columns D to G are label, quantity, price and cost, as in the table row "", 5.5, 10, 55.
    std::vector<std::string> Cells(const TXlsxSheet& S, int Row) {
        return {CellText(S, "D" + IntToStr(Row)), CellText(S, "E" + IntToStr(Row)), CellText(S, "F" + IntToStr(Row)),
                CellText(S, "G" + IntToStr(Row))};
    }
};

TEST_F(ClientServicesTest, ServiceLinesGoIntoEachClientFooterAndTheTableFollows) {
    Run(true);
    EXPECT_EQ(FieldTexts(Rep->DS, "CLIENT_NAME").front(), " ООО «Автотранс»");
    // By client the rows are 1, 1, 7 for 101, then 3, 3 for 102 and 1, 3, 5 for 103. A footer gets
    // one line per distinct service, which makes 2, 1 and 3 lines.
    EXPECT_EQ(FieldTexts(Rep->DS, "ID_SERVICE"), (std::vector<std::string>{"1", "1", "7", "3", "3", "1", "3", "5"}));
    EXPECT_EQ(Dict(Rep, "SummaryDataInfo3"), TranslateAplText(rrstr_smb_FieldNumberOfClients));
    EXPECT_EQ(Rep->KeptGroups.Value(),
              (TLabelGroups{0, lgCommon, lgSignatures, lgReportTotals, lgTotals, lgPricing}).Value());

    const TXlsxFile book = Save(Rep, "services");
    const TXlsxSheet& s = book.Sheet("ClientServices");
    EXPECT_EQ(UnresolvedExpressions(s), std::vector<std::string>{});
    EXPECT_EQ(CellText(s, "I9"), "");
    const std::string total = TranslateAplText(rrstrTotal);
    // footers recorded at 13, 20 and 28, moved down by 0, 2 and 3 lines
    EXPECT_EQ(RowsStartingWith(s, 4, total + " S"), (std::vector<int>{13, 22, 31, 32, 33, 43, 46, 49}));
    EXPECT_EQ(Cells(s, 13), (std::vector<std::string>{total + " S1:", "3.5", "", "37"}));
    EXPECT_EQ(Cells(s, 14), (std::vector<std::string>{total + " :", "1", "", "9"}));
    EXPECT_EQ(Cells(s, 22), (std::vector<std::string>{total + " S3:", "3", "", "15"}));
    EXPECT_EQ(Cells(s, 33), (std::vector<std::string>{total + " S5:", "2", "", "40"}));
    // service 1 counts with cost places, the others with amount places
    const std::string cost = NumberFormatOf(book, s, "G13"), amount = NumberFormatOf(book, s, "E14");
    // If the two formats were equal, the comparisons below would prove nothing.
    EXPECT_NE(cost, amount);
    EXPECT_EQ(NumberFormatOf(book, s, "E13"), cost);
    EXPECT_EQ(NumberFormatOf(book, s, "E22"), amount);
    EXPECT_EQ(NumberFormatOf(book, s, "E9"), cost);
    EXPECT_EQ(NumberFormatOf(book, s, "E11"), amount);
    // the table: 6 rows below the summary's template row 20 (row 34 before the insertions, 40 after)
    const std::vector<std::vector<std::string>> table = {
        {"S1", "", "", ""},  {"", "5.5", "10", "55"}, {"", "1", "12", "12"}, {total + " S1", "6.5", "", "67"},
        {"S3", "", "", ""},  {"", "4", "5", "20"},    {total + " S3", "4", "", "20"},
        {"S5", "", "", ""},  {"", "2", "20", "40"},   {total + " S5", "2", "", "40"},
    };
    // The S1 block joins the clients: 5.5 at price 10 and 1 at price 12 make 6.5 and 55+12=67, of
    // which row 13 holds 3.5 and 37 for client 101.
    for (size_t i = 0; i < table.size(); ++i) EXPECT_EQ(Cells(s, 40 + static_cast<int>(i)), table[i]) << i;
    // the report total after a thin row closing the table
    EXPECT_EQ(CellText(s, "D50"), "");
    // The report total is larger than the table: 67+20+40=127, plus the 9 of service 7, which has
    // no name and no block there.
    EXPECT_EQ(CellText(s, "G51"), "136");
    EXPECT_EQ(CellText(s, "D51"), TranslateAplText(rrstrTotalReport));
    EXPECT_EQ(NumberFormatOf(book, s, "G51"), cost);
}

TEST_F(ClientServicesTest, WithoutTheTableTheClientLinesStay) {
    Run(false);
    const TXlsxFile book = Save(Rep, "services_no_table");
    const TXlsxSheet& s = book.Sheet("ClientServices");
    EXPECT_EQ(UnresolvedExpressions(s), std::vector<std::string>{});
    EXPECT_EQ(Rep->DS_2->RecordCount(), 0);
    const std::string total = TranslateAplText(rrstrTotal);
    EXPECT_EQ(RowsStartingWith(s, 4, total + " S"), (std::vector<int>{13, 22, 31, 32, 33}));
    // the report total stays, and the table's caption goes with the table
    const std::vector<int> reportTotal = RowsWith(s, 4, TranslateAplText(rrstrTotalReport));
    // Stops the test on a mismatch, since reportTotal[0] is read next.
    ASSERT_EQ(reportTotal.size(), 1u);
    EXPECT_EQ(CellText(s, "G" + IntToStr(reportTotal[0])), "136");
    EXPECT_EQ(NumberFormatOf(book, s, "G" + IntToStr(reportTotal[0])), NumberFormatOf(book, s, "G13"));
    EXPECT_EQ(RowsWith(s, 1, TranslateAplText(rrstrServices)), std::vector<int>{});
    EXPECT_EQ(RowsWith(s, 1, TranslateAplText(rrstrNote)).size(), 1u);
}

TEST_F(ClientServicesTest, CardGroupSwitchReachesTheProcedure) {
    // Both values are tried, so a constant parameter would fail one of the passes.
    for (const bool filter : {false, true}) {
        Run(false, filter);
        EXPECT_EQ(Bound("CLIENT_SERVICES", "PNEEDFILTER"), filter ? "1" : "0");
        // Lets go of this report before the next Run creates another; the assignment in Run would
        // do so only after the new one exists.
        Intf = nullptr;
    }
}

class ClientServicesDemoTest : public ReportsTest {};

TEST_F(ClientServicesDemoTest, RunsOnTheDemoData) {
    Mark(1, {101, 102});
    auto* rep = Create<TdmEXLClientServices>();
    IEXLReportDMPtr intf(rep);
    rep->ShowServiceTotals = true;
    Prepare(rep, 1);
    const std::vector<std::string> ids = FieldTexts(rep->DS, "ID");
    // front and back need a list that is not empty. Just the two ends are compared, so the number
    // of rows per client is left open.
    ASSERT_FALSE(ids.empty());
    EXPECT_EQ(ids.front(), "101");
    EXPECT_EQ(ids.back(), "102");
    const TXlsxFile book = Save(rep, "services_demo");
    EXPECT_EQ(UnresolvedExpressions(book.Sheet("ClientServices")), std::vector<std::string>{});
}
