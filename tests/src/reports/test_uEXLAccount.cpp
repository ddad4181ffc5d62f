// The account turnover by services report: the service name fields, the service column pairs
// removed before the build, the short sheet without detail rows, the number formats of the pairs
// and the correction switch the server reads.

#include "StandInReportsFixture.h"

#include "reports/uEXLAccount.h"

class AccountTest : public StandInReportsTest {
protected:
    // On the stand-in turnover, with the service list of the stand-in routine (empty: the real one).
    TEXLAccount* Make(bool Detail, const std::string& Services) {
        auto* rep = CreateOnStandIns<TEXLAccount>();
        rep->ospGET_CLIENT_TRN_ACCOUNT->SetStoredProcName("KV.MORETEST.TRN_ACCOUNT");
        if (!Services.empty()) rep->ospGET_ACTIVE_SERVICES->SetStoredProcName("KV.MORETEST." + Services);
        rep->FDetail = Detail;
        return rep;
    }
};

TEST_F(AccountTest, TheServicePairsFollowTheActiveServices) {
    // 102 has no turnover and adds no row
    Mark(1, {101, 102});
    struct TCase {
        const char* Services;
        int Count;
        const char* CodeColumn;  // where the client code column Z stands after the deletion
    };
    for (const TCase& c : {TCase{"SERVICES_3", 3, "L"}, TCase{"", 12, "Z"}, TCase{"SERVICES_0", 0, "F"}}) {
        SCOPED_TRACE(c.Count);
        auto* rep = Make(true, c.Services);
        IEXLReportDMPtr intf(rep);
        Prepare(rep, 1);
        EXPECT_EQ(rep->ServiceCount(), c.Count);
        for (int n = 1; n <= 13; ++n)
            EXPECT_EQ(Dict(rep, "NAME_SERVICE_" + std::to_string(n)) != "<missing>", n <= c.Count) << n;
        EXPECT_EQ(FieldTexts(rep->DS, "ID_CLIENT"), (std::vector<std::string>{"101", "101"}));
        EXPECT_EQ(FieldTexts(rep->DS, "AMOUNT_L10"), (std::vector<std::string>{"10", "10"}));

        const TXlsxFile book = Save(rep, "account");
        const TXlsxSheet& s = book.Sheet("Account");
        EXPECT_EQ(UnresolvedExpressions(s), std::vector<std::string>{});
        EXPECT_EQ(CellText(s, std::string(c.CodeColumn) + "7"), "Код клиента");
        // the title and the client header take rows 1 to 12; the first day follows
        const std::string row = "13";
        ASSERT_NE(s.Cell("A13"), nullptr);
        EXPECT_EQ(book.Format(*s.Cell("A13")).NumberFormat.empty(), false);
        EXPECT_EQ(CellText(s, c.CodeColumn + row), "101");
        const int pairs = std::min(c.Count, TEXLAccount::cMaxServices);
        for (int n = 1; n <= pairs; ++n) {
            const std::string left = TEXLAccount::NumberToColumn(6 + 2 * (n - 1));
            const std::string right = TEXLAccount::NumberToColumn(7 + 2 * (n - 1));
            EXPECT_EQ(CellText(s, left + "7"), Dict(rep, "NAME_SERVICE_" + std::to_string(n)));
            EXPECT_EQ(CellText(s, left + row), std::to_string(n));
            EXPECT_EQ(CellText(s, right + row), std::to_string(100 + n));
            // service 1 takes the cost places, the others the amount places
            const std::string mask = n == 1 ? rep->GetCostMask() : rep->GetAmountMask();
            EXPECT_EQ(NumberFormatOf(book, s, left + row), mask) << left;
            EXPECT_EQ(NumberFormatOf(book, s, right + row), mask) << right;
        }
    }
}

TEST_F(AccountTest, TheShortSheetShowsOneLinePerClient) {
    Mark(1, {101, 102});
    auto* rep = Make(false, "SERVICES_3");
    IEXLReportDMPtr intf(rep);
    Prepare(rep, 1);
    EXPECT_EQ(rep->EXLRptMain->TemplSheet(), "AccountShort");
    EXPECT_EQ(rep->FindBand("MasterData"), nullptr);
    EXPECT_EQ(rep->DS->RecordCount(), 2) << "the data set keeps every row";
    const TXlsxFile book = Save(rep, "short");
    const TXlsxSheet& s = book.Sheet("AccountShort");
    EXPECT_EQ(UnresolvedExpressions(s), std::vector<std::string>{});
    const std::vector<int> client = RowsWith(s, 1, "[101] ООО «Автотранс»");
    ASSERT_EQ(client.size(), 1u);
    const std::string row = std::to_string(client[0]);
    EXPECT_EQ(CellText(s, "F" + row), "2");
    EXPECT_EQ(CellText(s, "G" + row), "202");
    EXPECT_EQ(CellText(s, "K" + row), "206");
    EXPECT_EQ(CellText(s, "L" + row), "101");
    EXPECT_EQ(RowsWith(s, 12, "101"), std::vector<int>{client[0]}) << "no rows by date";
    EXPECT_EQ(NumberFormatOf(book, s, "F" + row), rep->GetCostMask());
    EXPECT_EQ(NumberFormatOf(book, s, "H" + row), rep->GetAmountMask());
}

TEST_F(AccountTest, TheDemoTurnoverAndTheCorrectionSwitch) {
    Mark(1, {101});
    for (bool correct : {false, true}) {
        SCOPED_TRACE(correct);
        auto* rep = Create<TEXLAccount>();
        IEXLReportDMPtr intf(rep);
        rep->FWithAccountCorrectTA = correct;
        Prepare(rep, 1);
        EXPECT_EQ(rep->ospGET_CLIENT_TRN_ACCOUNT->ParamByName("P_WITH_ACCOUNT_CORRECT")->AsFloat(), correct ? 1 : 0);
        EXPECT_GT(rep->DS->RecordCount(), 0);
        EXPECT_EQ(rep->ServiceCount(), 12);
        EXPECT_EQ(Dict(rep, "NAME_SERVICE_1"), "Рубли");
        const TXlsxFile book = Save(rep, "demo");
        EXPECT_EQ(UnresolvedExpressions(book.Sheet("Account")), std::vector<std::string>{});
    }
}
