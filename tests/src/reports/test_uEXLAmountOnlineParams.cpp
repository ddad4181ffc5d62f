// The online parameters report: the card and client rows with their value rules, the client
// limits written after the build, the limit lines hidden when empty and the sheet shapes of the
// options.

#include "OnlineReportsFixture.h"

#include "reports/uEXLAmountOnlineParams.h"

namespace {

struct TOptions {
    bool InfoCard = true, LimitCard = true, LimitClnt = true, Inactive = true;
};

TEXLAmountOnlineParams* OnStandIns(TEXLAmountOnlineParams* Rep, const TOptions& O) {
    Rep->ospOnlineParams->SetStoredProcName("KV.R8TEST.ONLINE_CLN");
    Rep->ospOnlineCard->SetStoredProcName("KV.R8TEST.ONLINE_CARD");
    Rep->ShowInfoCard = O.InfoCard;
    Rep->ShowLimitCard = O.LimitCard;
    Rep->ShowLimitClnt = O.LimitClnt;
    Rep->ShowInactiveSrv = O.Inactive;
    return Rep;
}

std::vector<std::string> Fields(TDataSet* DS, const std::vector<const char*>& Names) {
    std::vector<std::string> r;
    for (const char* n : Names) r.push_back(DS->FieldByName(n)->AsString());
    return r;
}

const std::vector<const char*> kWeek{"MON", "TUE", "WED", "THU", "FRI", "SAT", "SUN"};

bool Hidden(const TXlsxSheet& S, int Row) {
    auto it = S.Rows.find(Row);
    return it != S.Rows.end() && it->second.Hidden;
}

// Expressions are left only in the client-limit patterns of hidden sections.
std::vector<std::string> VisibleExpressions(const TXlsxSheet& S) {
    std::vector<std::string> r;
    for (const std::string& e : UnresolvedExpressions(S))
        if (!Hidden(S, std::stoi(e.substr(0, e.find(':'))))) r.push_back(e);
    return r;
}

}  // namespace

TEST_F(OnlineReportsTest, OnlineParamsCardModeWritesOneRowPerCardLine) {
    Mark(1, {101, 102, 103, 104});
    auto* rep = OnStandIns(CreateOnStandIns<TEXLAmountOnlineParams>(), {});
    IEXLReportDMPtr intf(rep);
    Prepare(rep, 1);
    TDataSet* ds = rep->DS;
    // 104 has no card and no row; 101 two lines of C1 and one of C2
    EXPECT_EQ(FieldTexts(ds, "CARD_NUMBER"), (std::vector<std::string>{"C1", "C1", "C2", "C3", "C4"}));
    // a missing limit name takes the limit type
    EXPECT_EQ(FieldTexts(ds, "LIMIT_NAME"), (std::vector<std::string>{"X", "L2", "L3", "", "L4"}));
    ds->First();
    EXPECT_EQ(Fields(ds, kWeek), (std::vector<std::string>{"+", "", "+", "", "+", "", ""}));
    // client values: no online date for the null date, the last online transaction as its text
    EXPECT_EQ(ds->FieldByName("DATE_ONLINE")->AsString(), "");
    EXPECT_EQ(ds->FieldByName("LAST_TRN")->AsString(), "03.02.2026 10:30:00");
    EXPECT_EQ(ds->FieldByName("LAST_TRANSACTION")->AsString(), "01.02.2026 12:00:00");
    EXPECT_EQ(Fields(ds, {"TIME", "LIMIT_AIR", "PURSE_SCHEM_NAME", "PURSE_BALANCE", "CHECK_BALANCE", "CHECK_LIMIT"}),
              (std::vector<std::string>{"08:00 - 20:00", "Нет", "ФЦ", "8", "+", "-"}));
    ds->Next();
    ds->Next();
    // a DAYS text of two characters marks Monday and Tuesday only; no last transaction
    EXPECT_EQ(Fields(ds, kWeek), (std::vector<std::string>{"+", "+", "", "", "", "", ""}));
    EXPECT_EQ(ds->FieldByName("LAST_TRANSACTION")->AsString(), "");
    ds->Next();
    EXPECT_EQ(ds->FieldByName("DATE_ONLINE")->AsString(), "01.12.2025");
    EXPECT_EQ(Fields(ds, kWeek), std::vector<std::string>(7, ""));
    // the client limits: rows of ten zeros are left out
    EXPECT_EQ(FieldTexts(rep->DS2, "LIMIT_NAME"), (std::vector<std::string>{"Rub", "Fuel", "Only"}));
    EXPECT_EQ(FieldTexts(rep->DS2, "CLIENT_ID"), (std::vector<std::string>{"101", "101", "102"}));
}

TEST_F(OnlineReportsTest, OnlineParamsPassesTheSwitchesToTheProcedures) {
    Mark(1, {101});
    for (bool on : {false, true}) {
        SCOPED_TRACE(on);
        auto* rep = OnStandIns(CreateOnStandIns<TEXLAmountOnlineParams>(), {true, on, true, !on});
        IEXLReportDMPtr intf(rep);
        Prepare(rep, 1);
        EXPECT_EQ(rep->ospOnlineCard->ParamByName("P_SHOW_LIMIT")->AsInteger(), on ? 1 : 0);
        EXPECT_EQ(rep->ospOnlineCard->ParamByName("P_SHOW_INACTIVE_SRV")->AsInteger(), on ? 0 : 1);
        EXPECT_EQ(rep->ospOnlineParams->ParamByName("P_SHOW_INACTIVE_SRV")->AsInteger(), on ? 0 : 1);
        EXPECT_EQ(rep->DS->RecordCount(), on ? 3 : 2);
    }
}

TEST_F(OnlineReportsTest, OnlineParamsClientModeWritesOneRowPerClient) {
    Mark(1, {101, 102, 104});
    auto* rep = OnStandIns(CreateOnStandIns<TEXLAmountOnlineParams>(), {false, true, true, true});
    IEXLReportDMPtr intf(rep);
    Prepare(rep, 1);
    TDataSet* ds = rep->DS;
    EXPECT_EQ(FieldTexts(ds, "CARD_NUMBER"), (std::vector<std::string>{"C1", "C3"}));
    ds->First();
    // the first card line as it is: no limit type, weekdays, air limit, purse or scheme
    EXPECT_EQ(Fields(ds, {"LIMIT_NAME", "LIMIT_AIR", "PURSE_SCHEM_NAME", "PURSE_OVERDRAFT", "PURSE_BALANCE", "TIME"}),
              (std::vector<std::string>{"", "", "", "0", "0", "08:00 - 20:00"}));
    EXPECT_EQ(Fields(ds, kWeek), std::vector<std::string>(7, ""));
}

TEST_F(OnlineReportsTest, OnlineParamsWritesTheClientLimitsAfterTheBuild) {
    Mark(1, {101, 102, 103});
    auto* rep = OnStandIns(CreateOnStandIns<TEXLAmountOnlineParams>(), {});
    IEXLReportDMPtr intf(rep);
    Prepare(rep, 1, "Online");
    const TXlsxFile book = Save(rep, "online");
    const TXlsxSheet& s = book.Sheet("OnlineParams");
    EXPECT_TRUE(VisibleExpressions(s).empty());
    // one block per client, recorded at the row of its limit pattern
    ASSERT_EQ(rep->ClientLimitRangeCount(), 3);
    const std::vector<int> c101 = RowsStartingWith(s, 3, "[101] ");
    const std::vector<int> c102 = RowsStartingWith(s, 3, "[102] ");
    const std::vector<int> c103 = RowsStartingWith(s, 3, "[103] ");
    ASSERT_EQ(c101.size(), 1u);
    ASSERT_EQ(c102.size(), 1u);
    ASSERT_EQ(c103.size(), 1u);
    EXPECT_EQ(rep->ClientLimitRanges()[0].Range, "J" + std::to_string(c101[0] + 5) + ":W" + std::to_string(c101[0] + 5));
    // client 101: its two rows at the pattern row, the rows below moved down by one
    const int f = c101[0] + 5;
    EXPECT_EQ(CellText(s, "K" + std::to_string(f)), "Rub");
    EXPECT_EQ(CellText(s, "K" + std::to_string(f + 1)), "Fuel");
    EXPECT_EQ(CellText(s, "N" + std::to_string(f)), "10");
    EXPECT_EQ(NumberFormatOf(book, s, "U" + std::to_string(f + 1)), rep->GetAmountMask());
    for (int r = f - 4; r <= f + 1; ++r) EXPECT_FALSE(Hidden(s, r)) << r;
    // client 102: its single row at the pattern row, nothing hidden
    const int f102 = c102[0] + 5;
    EXPECT_EQ(CellText(s, "K" + std::to_string(f102)), "Only");
    for (int r = f102 - 4; r <= f102; ++r) EXPECT_FALSE(Hidden(s, r)) << r;
    // client 103 (none): the five rows of the section are hidden
    for (int r = c103[0] + 1; r <= c103[0] + 5; ++r) EXPECT_TRUE(Hidden(s, r)) << r;
    EXPECT_FALSE(Hidden(s, c103[0]));
    EXPECT_FALSE(Hidden(s, c103[0] + 6));
    // the marker column is cleared
    for (const auto& [pos, cell] : s.Cells) EXPECT_NE(pos.second, 25) << pos.first;
}

TEST_F(OnlineReportsTest, OnlineParamsHidesEmptyCardLimitLines) {
    Mark(1, {101, 102});
    auto* rep = OnStandIns(CreateOnStandIns<TEXLAmountOnlineParams>(), {});
    IEXLReportDMPtr intf(rep);
    Prepare(rep, 1);
    const TXlsxFile book = Save(rep, "online_lines");
    const TXlsxSheet& s = book.Sheet("OnlineParams");
    const std::vector<int> c1 = RowsWith(s, 3, "C1");
    const std::vector<int> c3 = RowsWith(s, 3, "C3");
    ASSERT_EQ(c1.size(), 1u);
    ASSERT_EQ(c3.size(), 1u);
    // card C1: headings and both lines shown
    for (int r = c1[0] + 7; r <= c1[0] + 10; ++r) EXPECT_FALSE(Hidden(s, r)) << r;
    EXPECT_EQ(CellText(s, "L" + std::to_string(c1[0] + 9)), "X");
    EXPECT_EQ(CellText(s, "L" + std::to_string(c1[0] + 10)), "L2");
    // card C3 has one empty line: its headings and the line are hidden
    for (int r = c3[0] + 7; r <= c3[0] + 9; ++r) EXPECT_TRUE(Hidden(s, r)) << r;
    // weekday marks of C1 below their headings
    EXPECT_EQ(RowTexts(s, c1[0] + 3).size() >= 8, true);
    EXPECT_EQ(CellText(s, "D" + std::to_string(c1[0] + 3)), "+");
    EXPECT_EQ(CellText(s, "E" + std::to_string(c1[0] + 3)), "");
}

TEST_F(OnlineReportsTest, OnlineParamsOptionsReshapeTheSheet) {
    struct TCase {
        TOptions O;
        bool CardBlocks, LimitLines, ClientSection;
    };
    for (const TCase& c : {TCase{{true, false, true, true}, true, false, true},
                           TCase{{false, true, true, true}, false, false, true},
                           TCase{{false, false, false, true}, false, false, false},
                           TCase{{true, true, false, true}, true, true, false}}) {
        SCOPED_TRACE(std::to_string(c.O.InfoCard) + std::to_string(c.O.LimitCard) + std::to_string(c.O.LimitClnt));
        Mark(1, {101, 103});
        auto* rep = OnStandIns(CreateOnStandIns<TEXLAmountOnlineParams>(), c.O);
        IEXLReportDMPtr intf(rep);
        Prepare(rep, 1);
        const TXlsxFile book = Save(rep, "online_shape");
        const TXlsxSheet& s = book.Sheet("OnlineParams");
        EXPECT_TRUE(VisibleExpressions(s).empty());
        EXPECT_EQ(RowsWith(s, 3, "C1").size(), c.CardBlocks ? 1u : 0u);
        EXPECT_EQ(RowsWith(s, 1, "Лимиты по карте").empty(), !c.LimitLines);
        EXPECT_EQ(RowsWith(s, 10, "Лимиты по online-счету").empty(), !c.ClientSection);
        // each client block once
        EXPECT_EQ(RowsStartingWith(s, 3, "[101] ").size(), 1u);
        EXPECT_EQ(RowsStartingWith(s, 3, "[103] ").size(), 1u);
        // every block carries its own headings: a page repeats only the report's title and date
        EXPECT_EQ(s.PrintTitles, "$1:$2");
    }
}

TEST_F(OnlineReportsTest, OnlineParamsOnTheDemoDatabase) {
    Mark(1, {101, 102, 103, 105});
    auto* rep = Create<TEXLAmountOnlineParams>();
    IEXLReportDMPtr intf(rep);
    Prepare(rep, 1);
    // the limit lines of the firms' online cards; 105 has none
    EXPECT_EQ(FieldTexts(rep->DS, "ID"), (std::vector<std::string>{"101", "101", "101", "101", "102", "102", "103"}));
    const TXlsxFile book = Save(rep, "online_demo");
    EXPECT_TRUE(VisibleExpressions(book.Sheet("OnlineParams")).empty());
}
