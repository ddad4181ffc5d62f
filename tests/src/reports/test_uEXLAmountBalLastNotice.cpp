// Balances and the last notice at a moment: one row per client also without a notice or a row,
// the parameters the procedure gets, the first row only, the date caption and the cost formats.

#include "ClientReportsFixture.h"

#include "db/DemoDatabase.h"
#include "reports/uEXLAmountBalLastNotice.h"
#include "rtl/DateUtils.h"

namespace {

// Reads ten columns of the current record as text, in the fixed order the tests index by: 0 is the
// client name, 1 to 3 the balances, 4 the notice date, 5 to 9 the notice texts. A column inserted
// in the middle would shift the begin() + 4 and begin() + 6 ranges below.
std::vector<std::string> Row(TDataSet* DS) {
    std::vector<std::string> r;
    for (const char* f : {"CLIENT_NAME", "ACC_BLN", "CRD_BLN", "SUM_BLN", "DATE_CREATE", "NOTICE_STATE", "CONTACT_PERSON",
                          "COMMENTARY", "PRIMECHANIE", "REASON"})
        r.push_back(DS->FieldByName(f)->AsString());
    return r;
}

// Scans from the first record for a name that begins with the bracketed code. The closing bracket
// and space belong to the prefix, so "10" cannot match "[101] ". An unknown client gives an empty
// vector, which is why callers assert the size before they index.
std::vector<std::string> RowOf(TDataSet* DS, const std::string& Client) {
    for (DS->First(); !DS->Eof(); DS->Next())
        if (DS->FieldByName("CLIENT_NAME")->AsString().rfind("[" + Client + "] ", 0) == 0) return Row(DS);
    return {};
}

// Three months after the start of the demo data.
TDateTime Moment() { return IncMonth(DefaultDemoBaseDate(), 3); }

}  // namespace

TEST_F(ClientReportsTest, BalLastNoticeGivesEveryClientOneRowWithItsLastNoticeByTheMoment) {
    Mark(1, {102, 104, 107});
    auto* rep = Create<TEXLAmountBalLastNotice>();
    IEXLReportDMPtr intf(rep);
    rep->NoticeDate = Moment();
    Prepare(rep, 1);
    ASSERT_EQ(rep->DS->RecordCount(), 3);
    // 102: the notice created in the third month, not the later one
    const std::vector<std::string> firm102 = RowOf(rep->DS, "102");
    ASSERT_EQ(firm102.size(), 10u);
    EXPECT_EQ(std::vector<std::string>(firm102.begin() + 4, firm102.end()),
              (std::vector<std::string>{DateTimeToStr(IncDay(IncMonth(DefaultDemoBaseDate(), 2), 8)), "Оповещен",
                                        "Фомина Ольга", "Повторить", "Превышен недельный лимит", "Превышение лимита"}));
    // The balances are read back from their texts, so the sum in position 3 is checked against
    // positions 1 and 2 as they are shown.
    EXPECT_DOUBLE_EQ(StrToFloat(firm102[1]) + StrToFloat(firm102[2]), StrToFloat(firm102[3]));
    // 104 has an account and no notice: its balances and empty notice texts
    const std::vector<std::string> firm104 = RowOf(rep->DS, "104");
    ASSERT_EQ(firm104.size(), 10u);
    EXPECT_NE(firm104[3], "0");
    EXPECT_EQ(std::vector<std::string>(firm104.begin() + 4, firm104.end()), std::vector<std::string>(6, ""));
    // 107 has neither an account nor a card: zero balances beside its later notice, not yet made
    const std::vector<std::string> firm107 = RowOf(rep->DS, "107");
    ASSERT_EQ(firm107.size(), 10u);
    EXPECT_EQ(std::vector<std::string>(firm107.begin() + 1, firm107.begin() + 6),
              (std::vector<std::string>{"0", "0", "0", DateTimeToStr(IncMonth(DefaultDemoBaseDate(), 2)), "Не оповещен"}));
}

TEST_F(ClientReportsTest, BalLastNoticeListsAClientWithoutAnyRowWithZeros) {
    Mark(0, {204});
    auto* rep = Create<TEXLAmountBalLastNotice>();
    IEXLReportDMPtr intf(rep);
    rep->NoticeDate = Moment();
    Prepare(rep, 0);
    ASSERT_EQ(rep->DS->RecordCount(), 1);
    // The substr(6) drops the six characters of "[204] " from the actual name and the prefix is
    // put back, so this checks the code in brackets and the nine other columns, not the wording of
    // the name.
    EXPECT_EQ(Row(rep->DS), (std::vector<std::string>{"[204] " + rep->DS->FieldByName("CLIENT_NAME")->AsString().substr(6),
                                                       "0", "0", "0", "", "", "", "", "", ""}));
}

TEST_F(ClientReportsTest, BalLastNoticeReadsTheFirstRowWithTheClientKindAsPWHO) {
    Mark(1, {101, 102});
    auto* rep = CreateOnStandIns<TEXLAmountBalLastNotice>();
    IEXLReportDMPtr intf(rep);
    rep->spGetBalanceAndLastNotice->SetStoredProcName("KV.CLIENTTEST.BALANCE_LAST_NOTICE");
    rep->NoticeDate = Moment();
    Prepare(rep, 1);
    EXPECT_DOUBLE_EQ(rep->spGetBalanceAndLastNotice->ParamByName("P_DATE_OF")->AsDateTime(), Moment());
    // Row reads whatever record the data set stands on after Prepare, here that of 102. SUM_BLN is
    // 1,5 although 1 and 102 make 103, so the report hands on the third figure as it got it and
    // does not add up the first two.
    EXPECT_EQ(Row(rep->DS), (std::vector<std::string>{"[102] ЗАО «Логистик-Сервис»", "1", "102", "1,5",
                                                       DateTimeToStr(EncodeDateTime(2026, 3, 4, 10, 20, 30, 0)), "St1",
                                                       "Who1", "Comment1", "Note1", "Reason1"}));
    // The card balance, position 2, repeats the client code in both rows, which shows that each
    // row was filled by a call for its own client.
    EXPECT_EQ(RowOf(rep->DS, "101")[2], "101");
}

TEST_F(ClientReportsTest, BalLastNoticeCaptionsTheMomentAndFormatsTheBalancesAsCosts) {
    Mark(1, {101, 102});
    auto* rep = Create<TEXLAmountBalLastNotice>();
    IEXLReportDMPtr intf(rep);
    // Fifteen hours as a fraction of a day. The 15.0 matters: 15 / 24 in integers is 0, and the
    // caption would lose its time.
    rep->NoticeDate = Moment() + 15.0 / 24;
    Prepare(rep, 1, "Balances");
    const TXlsxFile book = Save(rep, "balances");
    const TXlsxSheet& s = book.Sheet("BalanceAndLastNotice");
    EXPECT_EQ(UnresolvedExpressions(s), std::vector<std::string>{});
    EXPECT_EQ(CellText(s, "A2"), "На дату " + DateTimeToStr(Moment() + 15.0 / 24));
    // The prefix "[10" covers both 101 and 102, so two neighbouring rows are expected.
    EXPECT_EQ(RowsStartingWith(s, 1, "[10"), (std::vector<int>{9, 10}));
    const std::vector<int> totals = RowsWith(s, 1, Dict(rep, "resTotalReport"));
    // The loop below names row 12 directly, so the test stops here if the total has moved.
    ASSERT_EQ(totals, std::vector<int>{12});
    for (const char* col : {"C", "D", "E"}) {
        SCOPED_TRACE(col);
        for (const char* row : {"9", "10", "12"})
            EXPECT_EQ(NumberFormatOf(book, s, std::string(col) + row), rep->GetCostMask()) << row;
    }
    EXPECT_EQ(RowsWith(s, 1, "[К] — клиент;").size(), 1u);
}
